#include "platform/qml/box_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <tuple>
#include <vector>

namespace voqa {

namespace {

// Three box blurs approximate a Gaussian; the widths follow the usual "boxes for Gauss" choice.
std::vector<int> boxesForGauss(double sigma, int n) {
    const double ideal = std::sqrt((12 * sigma * sigma / n) + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4 * wl - 4);
    const int m = int(std::round(mIdeal));
    std::vector<int> sizes;
    for (int i = 0; i < n; ++i)
        sizes.push_back(i < m ? wl : wu);
    return sizes;
}

// One box blur of radius r along each row, edges clamped to 0. `rounded[sum]` is sum / (2r + 1) rounded to
// nearest, looked up rather than computed per pixel.
void boxBlurRows(const uchar *src, uchar *dst, int w, int h, int stride, int r,
                 const std::vector<uchar> &rounded) {
    // The row sits in zeros r wide on either side, so the sliding window needs no edge tests.
    std::vector<int> padded(size_t(w + 2 * r + 1), 0);
    for (int y = 0; y < h; ++y) {
        const uchar *in = src + y * stride;
        uchar *out = dst + y * stride;
        std::copy(in, in + w, padded.begin() + r);
        int acc = 0;
        for (int i = 0; i < 2 * r + 1; ++i)
            acc += padded[size_t(i)];
        for (int x = 0; x < w; ++x) {
            out[x] = rounded[size_t(acc)];
            acc += padded[size_t(x + 2 * r + 1)] - padded[size_t(x)];
        }
    }
}

// The same along each column, a row at a time (one running sum a column), which keeps memory access in order.
void boxBlurColumns(const uchar *src, uchar *dst, int w, int h, int stride, int r,
                    const std::vector<uchar> &rounded) {
    std::vector<int> acc(size_t(w), 0);
    for (int y = 0; y <= r && y < h; ++y) {
        const uchar *in = src + y * stride;
        for (int x = 0; x < w; ++x)
            acc[size_t(x)] += in[x];
    }
    for (int y = 0; y < h; ++y) {
        uchar *out = dst + y * stride;
        for (int x = 0; x < w; ++x)
            out[x] = rounded[size_t(acc[size_t(x)])];
        if (y + r + 1 < h) {
            const uchar *in = src + (y + r + 1) * stride;
            for (int x = 0; x < w; ++x)
                acc[size_t(x)] += in[x];
        }
        if (y - r >= 0) {
            const uchar *in = src + (y - r) * stride;
            for (int x = 0; x < w; ++x)
                acc[size_t(x)] -= in[x];
        }
    }
}

void gaussianBlur(QImage &alpha, double sigma) {
    const int w = alpha.width();
    const int h = alpha.height();
    const int stride = int(alpha.bytesPerLine());
    std::vector<uchar> tmp(size_t(stride) * h);
    for (int box : boxesForGauss(sigma, 3)) {
        const int r = (box - 1) / 2;
        if (r <= 0)
            continue;
        // The window is odd, so no sum lies halfway between two values: this is exact rounding.
        const int window = r + r + 1;
        std::vector<uchar> rounded(size_t(255 * window + 1));
        for (size_t acc = 0; acc < rounded.size(); ++acc)
            rounded[acc] = uchar((2 * int(acc) + window) / (2 * window));
        boxBlurRows(alpha.constBits(), tmp.data(), w, h, stride, r, rounded);
        boxBlurColumns(tmp.data(), alpha.bits(), w, h, stride, r, rounded);
    }
}

struct RenderKey {
    QSizeF boxSize;
    qreal radius;
    qreal spread;
    qreal blur;
    QRgb color;
    qreal dpr;

    bool operator==(const RenderKey &o) const {
        return boxSize == o.boxSize && std::tie(radius, spread, blur, color, dpr) ==
                                           std::tie(o.radius, o.spread, o.blur, o.color, o.dpr);
    }
};

// The last few shadow images, shared by the scene graph's threads: cards in a list cast the same
// shadow, and blurring it again for each one is the costly part of drawing them.
class RenderCache {
public:
    QImage find(const RenderKey &key) {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                // Most recently used last, so the oldest goes first.
                std::rotate(it, it + 1, m_entries.end());
                return m_entries.back().second;
            }
        }
        return {};
    }

    void add(const RenderKey &key, const QImage &image) {
        const auto bytes = size_t(image.sizeInBytes());
        // A shadow of a whole screen is not kept: a few of those would hold memory for little gain.
        if (bytes > kBudgetBytes)
            return;
        const std::lock_guard lock(m_mutex);
        // Another window's thread may have drawn the same shadow meanwhile.
        for (const auto &entry : m_entries)
            if (entry.first == key)
                return;
        m_entries.emplace_back(key, image);
        m_bytes += bytes;
        while (m_entries.size() > kCapacity || m_bytes > kBudgetBytes) {
            m_bytes -= size_t(m_entries.front().second.sizeInBytes());
            m_entries.erase(m_entries.begin());
        }
    }

private:
    static constexpr size_t kCapacity = 16;
    static constexpr size_t kBudgetBytes = size_t(4) << 20;
    std::mutex m_mutex;
    std::vector<std::pair<RenderKey, QImage>> m_entries;
    size_t m_bytes = 0;
};

RenderCache &renderCache() {
    static RenderCache cache;
    return cache;
}

} // namespace

BoxShadow::BoxShadow(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void BoxShadow::changed() {
    m_dirty = true;
    emit shadowChanged();
    update();
}

void BoxShadow::setColor(const QColor &v) {
    assign(m_color, v);
}

void BoxShadow::setOffsetX(qreal v) {
    assign(m_offsetX, v);
}

void BoxShadow::setOffsetY(qreal v) {
    assign(m_offsetY, v);
}

void BoxShadow::setBlur(qreal v) {
    assign(m_blur, std::max<qreal>(0, v));
}

void BoxShadow::setSpread(qreal v) {
    assign(m_spread, v);
}

void BoxShadow::setRadius(qreal v) {
    assign(m_radius, v);
}

bool BoxShadow::drawn() const {
    if (m_color.alpha() == 0 || width() <= 0 || height() <= 0)
        return false;
    return m_offsetX != 0 || m_offsetY != 0 || m_blur > 0 || m_spread != 0;
}

qreal BoxShadow::margin() const {
    return std::ceil(3 * sigmaForBlur(m_blur));
}

QRectF BoxShadow::shadowRect() const {
    if (!drawn())
        return {};
    const qreal out = m_spread + margin();
    return QRectF(m_offsetX - out, m_offsetY - out, width() + 2 * out, height() + 2 * out);
}

void BoxShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        changed();
}

QImage BoxShadow::render(QSizeF boxSize, qreal radius, qreal spread, qreal blur, const QColor &color,
                         qreal dpr) {
    const qreal sigma = sigmaForBlur(blur);
    const qreal margin = std::ceil(3 * sigma);
    const QSizeF shape(boxSize.width() + 2 * spread, boxSize.height() + 2 * spread);
    if (shape.width() <= 0 || shape.height() <= 0)
        return {};
    const QSize pixels((QSizeF(shape.width() + 2 * margin, shape.height() + 2 * margin) * dpr).toSize());
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        // Spread grows the corner radius with the box, as an inflated rounded rectangle does.
        const qreal r =
            radius > 0 ? std::min(radius + spread, std::min(shape.width(), shape.height()) / 2) : 0;
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(margin, margin), shape), r, r);
        p.fillPath(path, Qt::black);
    }
    if (sigma > 0)
        gaussianBlur(mask, sigma * dpr);
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(out.rect(), color);
    }
    out.setDevicePixelRatio(dpr);
    return out;
}

QImage BoxShadow::renderShared(QSizeF boxSize, qreal radius, qreal spread, qreal blur, const QColor &color,
                               qreal dpr) {
    const RenderKey key{boxSize, radius, spread, blur, color.rgba(), dpr};
    QImage image = renderCache().find(key);
    if (image.isNull()) {
        image = render(boxSize, radius, spread, blur, color, dpr);
        if (!image.isNull())
            renderCache().add(key, image);
    }
    return image;
}

QSGNode *BoxShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    if (!drawn() || !window()) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_dirty = true;
    }
    if (m_dirty || !node->texture()) {
        const QImage image =
            renderShared(size(), m_radius, m_spread, m_blur, m_color, window()->effectiveDevicePixelRatio());
        node->setTexture(window()->createTextureFromImage(image));
        m_dirty = false;
    }
    node->setRect(shadowRect());
    node->setSourceRect(QRectF(QPointF(0, 0), node->texture()->textureSize()));
    return node;
}

} // namespace voqa
