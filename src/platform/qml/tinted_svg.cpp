/*
 * Shows an SVG file fitted into the item, optionally tinted to one colour, as a scene-graph
 * texture. setSource parses the file on the UI thread through a short most-recently-used list of
 * SvgPicture objects, each shared by the items that show it. updatePaintNode rasterizes on the
 * render thread through sharedTexture, keyed by path, colour, size and pixel ratio, so identical
 * icons in a window share one texture and are rasterized once. Changes of source, colour, size or
 * pixel ratio ask for a repaint.
 */
#include "platform/qml/tinted_svg.h"

#include "platform/qml/picture_node.h"
#include "platform/qml/shared_texture.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>
#include <list>
#include <mutex>
#include <utility>

namespace voqa {

// A parsed SVG file, shared by the items that show it. Drawn on the render threads, so drawing is
// serialized; the sizes are read once when the file is parsed.
class SvgPicture {
public:
    // A file that fails to parse leaves both sizes empty, which makes valid() false.
    explicit SvgPicture(const QString &path) : m_renderer(path) {
        if (m_renderer.isValid()) {
            m_ownSize = m_renderer.defaultSize();
            m_viewBox = m_renderer.viewBoxF().size();
        }
    }

    // Either size is enough; a file with a size but an empty view box is kept but renders nothing.
    bool valid() const { return !m_ownSize.isEmpty() || !m_viewBox.isEmpty(); }
    QSize ownSize() const { return m_ownSize; }

    // The picture fitted in a `box` of logical size at `dpr`, through `color` when it is valid.
    QImage render(QSizeF box, qreal dpr, const QColor &color) {
        // The view box is fitted into the box keeping its aspect ratio; an empty view box gives an
        // empty target and a null image.
        const QRectF target = TintedSvg::fittedRect(m_viewBox, QRectF(QPointF(0, 0), box));
        if (target.isEmpty())
            return {};
        // Rounded up so the whole box is covered: 10.3 logical pixels at ratio 1.5 is 15.45, so
        // 16.
        QImage image(QSize(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr))),
                     QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter works in logical units, so the target and the box need
        // no scaling.
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        {
            // One renderer is shared by every item showing the file, including items drawn on
            // different render threads.
            const std::lock_guard lock(m_mutex);
            m_renderer.render(&p, target);
        }
        if (color.isValid()) {
            // SourceIn replaces every colour of the drawing with `color` while keeping its alpha.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(0, 0), box), color);
        }
        return image;
    }

private:
    std::mutex m_mutex;
    QSvgRenderer m_renderer;
    QSize m_ownSize;
    QSizeF m_viewBox;
};

namespace {

// A qrc URL such as "qrc:/icons/a.svg" becomes the resource path ":/icons/a.svg".
QString localPath(const QUrl &url) {
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    // Bare resource paths (":/x") and relative file names pass through.
    return url.toString();
}

// The files read last (one that fails to read is not kept); items hold theirs, so one that falls out
// is freed with its last item.
std::shared_ptr<SvgPicture> pictureFor(const QString &path) {
    constexpr std::size_t kKept = 64;
    // Front is most recently used; the list has no lock and is reached only through setSource.
    static std::list<std::pair<QString, std::shared_ptr<SvgPicture>>> recent;
    // A linear search over at most 64 entries; a hit moves to the front.
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->first == path) {
            // splice moves the node itself, so `it` stays valid for the return.
            recent.splice(recent.begin(), recent, it);
            return it->second;
        }
    }
    auto picture = std::make_shared<SvgPicture>(path);
    // An unreadable file is not kept, so it is read again next time; the caller still gets the
    // object, and loaded() reports false.
    if (!picture->valid())
        return picture;
    recent.emplace_front(path, picture);
    // Popping drops only the list's reference; items still holding the picture keep it alive.
    if (recent.size() > kKept)
        recent.pop_back();
    return picture;
}

using SvgNode = PictureNode<std::shared_ptr<QSGTexture>>;

} // namespace

TintedSvg::TintedSvg(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

TintedSvg::~TintedSvg() = default;

bool TintedSvg::loaded() const {
    return m_picture && m_picture->valid();
}

void TintedSvg::setSource(const QUrl &v) {
    if (v == m_source)
        return;
    m_source = v;
    // Read on the UI thread, where the items are made.
    m_picture = v.isEmpty() ? nullptr : pictureFor(localPath(v));
    const QSize own = loaded() ? m_picture->ownSize() : QSize();
    // The implicit size is the SVG's own size, or 0 by 0 when nothing is loaded.
    setImplicitSize(own.width(), own.height());
    emit sourceChanged();
    update();
}

void TintedSvg::setColor(const QColor &v) {
    if (v == m_color)
        return;
    m_color = v;
    emit colorChanged();
    update();
}

QRectF TintedSvg::fittedRect(QSizeF picture, const QRectF &area) {
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // Example: a 100 by 50 picture in a 40 by 40 area becomes 40 by 20, placed 10 down to centre
    // it.
    const QSizeF fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.x() + (area.width() - fitted.width()) / 2,
                  area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

void TintedSvg::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a new size needs a new raster; a move does not.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void TintedSvg::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

QSGNode *TintedSvg::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    QQuickWindow *win = window();
    const QSizeF box = size();
    // No window, a failed load or a zero size gives no node.
    if (!win || !loaded() || box.isEmpty()) {
        delete old;
        return nullptr;
    }
    const qreal dpr = win->effectiveDevicePixelRatio();
    // Everything that changes the pixels is in the key, for example "svg/:/a.svg/own/24x24@2",
    // with "own" for the untinted colours; items that differ in any of it get textures of their
    // own.
    const QByteArray key =
        "svg/" + localPath(m_source).toUtf8() + '/' +
        (m_color.isValid() ? m_color.name(QColor::HexArgb).toLatin1() : QByteArray("own")) + '/' +
        QByteArray::number(box.width()) + 'x' + QByteArray::number(box.height()) + '@' +
        QByteArray::number(dpr);
    const std::shared_ptr<SvgPicture> picture = m_picture;
    std::shared_ptr<QSGTexture> texture =
        sharedTexture(win, key,
                      QQuickWindow::CreateTextureOptions(QQuickWindow::TextureCanUseAtlas |
                                                         QQuickWindow::TextureHasAlphaChannel),
                      [&] { return picture->render(box, dpr, m_color); });
    // A null texture follows a null image, as when the view box is empty.
    if (!texture) {
        delete old;
        return nullptr;
    }
    auto *node = old ? static_cast<SvgNode *>(old) : new SvgNode(win);
    // The node holds the shared texture, which keeps it live in the registry for other items while
    // it is shown.
    node->show(std::move(texture));
    node->image->setRect(QRectF(QPointF(0, 0), box));
    return node;
}

} // namespace voqa
