#include "platform/qml/box_plate.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <mutex>
#include <utility>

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

} // namespace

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

namespace {

struct RenderKey {
    QSizeF box;
    BoxLook look;
    qreal dpr;

    bool operator==(const RenderKey &o) const { return box == o.box && look == o.look && dpr == o.dpr; }
};

// The last few plates, shared by the scene graph's threads: cards in a list cast the same shadow, and
// blurring it again for each one is the costly part of drawing them.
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
        // Another window's thread may have drawn the same plate meanwhile.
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

qreal cornerRadius(QSizeF box, qreal radius) {
    return radius > 0 ? std::min(radius, std::min(box.width(), box.height()) / 2) : 0;
}

// How far in from the near and far edge of the box (along an axis where the shadow is offset by `offset`
// toward the far edge) the plate still changes: past that, every line across the axis is the same.
std::pair<int, int> edgeInsets(const BoxLook &look, qreal offset) {
    int nearEdge = 1;
    int farEdge = 1;
    if (look.hasFill()) {
        // The rounded corner, and the line its anti-aliasing touches.
        const int corner = int(std::ceil(look.radius)) + 1;
        nearEdge = std::max(nearEdge, corner);
        farEdge = std::max(farEdge, corner);
    }
    if (look.hasShadow()) {
        // The shadow's corner (its radius grows with spread) and the blur's reach around it.
        const qreal corner = look.radius > 0 ? std::max<qreal>(0, look.radius + look.spread) : 0;
        const qreal reach = corner + look.margin() - look.spread;
        nearEdge = std::max(nearEdge, int(std::ceil(reach + offset)) + 1);
        farEdge = std::max(farEdge, int(std::ceil(reach - offset)) + 1);
    }
    return {nearEdge, farEdge};
}

enum class Role { Near, Middle, Far };

// A stretch of the item along one axis and the stretch of the plate drawn into it.
struct Segment {
    qreal from;
    qreal to;
    qreal sourceFrom;
    qreal sourceTo;
    Role role;
};

// An axis of `length` whose plate reaches `before` units before the box and `after` beyond it, cut into its
// near end, its stretched middle and its far end; or left whole when too short to stretch.
std::vector<Segment> axisSegments(qreal length, qreal before, qreal after, std::pair<int, int> insets,
                                  qreal *plateLength) {
    const auto [nearEdge, farEdge] = insets;
    // Three equal lines in the middle: the one stretched, and its neighbours that filtering blends in.
    const int core = nearEdge + 3 + farEdge;
    if (length < core) {
        *plateLength = length;
        return {{-before, length + after, 0, before + length + after, Role::Near}};
    }
    *plateLength = core;
    const qreal middle = before + nearEdge + 1;
    const qreal farShift = before + core - length;
    return {{-before, nearEdge + 1.0, 0, middle, Role::Near},
            {nearEdge + 1.0, length - farEdge - 1, middle, middle + 1, Role::Middle},
            {length - farEdge - 1, length + after, middle + 1, length + after + farShift, Role::Far}};
}

// A one-to-one segment cut at `at`: the part before and the part after.
std::pair<Segment, Segment> cut(const Segment &s, qreal at) {
    const qreal sourceAt = s.sourceFrom + (at - s.from);
    return {{s.from, at, s.sourceFrom, sourceAt, s.role}, {at, s.to, sourceAt, s.sourceTo, s.role}};
}

QRectF span(const Segment &x, const Segment &y) {
    return QRectF(QPointF(x.from, y.from), QPointF(x.to, y.to));
}

QRectF sourceSpan(const Segment &x, const Segment &y) {
    return QRectF(QPointF(x.sourceFrom, y.sourceFrom), QPointF(x.sourceTo, y.sourceTo));
}

} // namespace

bool BoxLook::hasShadow() const {
    return color.alpha() > 0 && (offsetX != 0 || offsetY != 0 || blur > 0 || spread != 0);
}

QRectF BoxLook::shadowRect(QSizeF box) const {
    if (!hasShadow())
        return {};
    const qreal out = spread + margin();
    return QRectF(offsetX - out, offsetY - out, box.width() + 2 * out, box.height() + 2 * out);
}

QRectF BoxLook::plateRect(QSizeF box) const {
    const QRectF area = QRectF(QPointF(0, 0), box).united(shadowRect(box));
    const qreal left = std::floor(area.left());
    const qreal top = std::floor(area.top());
    const qreal right = box.width() + std::ceil(area.right() - box.width());
    const qreal bottom = box.height() + std::ceil(area.bottom() - box.height());
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QImage renderShadowShape(QSizeF box, qreal radius, qreal spread, qreal blur, const QColor &color, qreal dpr) {
    const qreal sigma = BoxLook::sigmaForBlur(blur);
    const qreal margin = std::ceil(3 * sigma);
    const QSizeF shape(box.width() + 2 * spread, box.height() + 2 * spread);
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

QImage renderPlate(QSizeF box, const BoxLook &look, qreal dpr) {
    if (box.isEmpty() || (!look.hasShadow() && !look.hasFill()))
        return {};
    const QRectF area = look.plateRect(box);
    const QSize pixels(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)));
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.scale(dpr, dpr);
        p.translate(-area.topLeft());
        if (look.hasShadow()) {
            const QImage shape = renderShadowShape(box, look.radius, look.spread, look.blur, look.color, dpr);
            if (!shape.isNull())
                p.drawImage(look.shadowRect(box).topLeft(), shape);
        }
        if (look.hasFill()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(look.fill);
            const qreal r = cornerRadius(box, look.radius);
            p.drawRoundedRect(QRectF(QPointF(0, 0), box), r, r);
        }
    }
    out.setDevicePixelRatio(dpr);
    return out;
}

QImage renderPlateShared(QSizeF box, const BoxLook &look, qreal dpr) {
    const RenderKey key{box, look, dpr};
    QImage image = renderCache().find(key);
    if (image.isNull()) {
        image = renderPlate(box, look, dpr);
        if (!image.isNull())
            renderCache().add(key, image);
    }
    return image;
}

PlateLayout plateLayout(QSizeF box, const BoxLook &look) {
    PlateLayout layout;
    if (box.isEmpty() || (!look.hasShadow() && !look.hasFill()))
        return layout;
    const QRectF area = look.plateRect(box);
    qreal plateWidth = 0;
    qreal plateHeight = 0;
    const std::vector<Segment> xs = axisSegments(box.width(), -area.left(), area.right() - box.width(),
                                                 edgeInsets(look, look.offsetX), &plateWidth);
    const std::vector<Segment> ys = axisSegments(box.height(), -area.top(), area.bottom() - box.height(),
                                                 edgeInsets(look, look.offsetY), &plateHeight);
    layout.plateBox = QSizeF(plateWidth, plateHeight);
    // The inside of an opaque box stretched both ways is plain fill: the middle, and each straight edge
    // past its first line (which keeps its anti-aliasing when the box sits between pixels).
    const bool solidInside = look.fill.alpha() == 255 && xs.size() == 3 && ys.size() == 3;
    auto piece = [&](const Segment &x, const Segment &y) {
        layout.pieces.push_back({span(x, y), sourceSpan(x, y)});
    };
    for (const Segment &y : ys) {
        for (const Segment &x : xs) {
            const bool middleX = x.role == Role::Middle;
            const bool middleY = y.role == Role::Middle;
            if (!solidInside || (!middleX && !middleY)) {
                piece(x, y);
            } else if (middleX && middleY) {
                layout.solid.push_back(span(x, y));
            } else if (middleX) {
                // The top or bottom edge: its shadow and first line, then fill.
                const bool nearEdge = y.role == Role::Near;
                const auto [first, second] = cut(y, nearEdge ? 1.0 : box.height() - 1);
                piece(x, nearEdge ? first : second);
                layout.solid.push_back(span(x, nearEdge ? second : first));
            } else {
                const bool nearEdge = x.role == Role::Near;
                const auto [first, second] = cut(x, nearEdge ? 1.0 : box.width() - 1);
                piece(nearEdge ? first : second, y);
                layout.solid.push_back(span(nearEdge ? second : first, y));
            }
        }
    }
    return layout;
}

} // namespace voqa
