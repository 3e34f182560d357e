#include "platform/qml/provider_image.h"

#include "platform/qml/picture_node.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QQuickImageProvider>
#include <QQuickWindow>
#include <QSGTexture>
#include <list>
#include <utility>

namespace voqa {

namespace {

// Pictures delivered lately, most recent last, up to a budget of decoded bytes; all on the GUI thread.
class RecentPictures {
public:
    QImage find(const QString &key) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                m_entries.splice(m_entries.end(), m_entries, it);
                return m_entries.back().second;
            }
        }
        return {};
    }

    void add(const QString &key, const QImage &picture) {
        const qint64 bytes = picture.sizeInBytes();
        if (bytes > kBudgetBytes)
            return;
        m_entries.emplace_back(key, picture);
        m_bytes += bytes;
        while (m_bytes > kBudgetBytes) {
            m_bytes -= m_entries.front().second.sizeInBytes();
            m_entries.pop_front();
        }
    }

private:
    // Some screens of thumbnails.
    static constexpr qint64 kBudgetBytes = qint64(4) << 20;
    std::list<std::pair<QString, QImage>> m_entries;
    qint64 m_bytes = 0;
};

RecentPictures &recentPictures() {
    static RecentPictures pictures;
    return pictures;
}

QString keyOf(const QUrl &source, QSize pixels) {
    return source.toString() + QLatin1Char('@') + QString::number(pixels.width()) + QLatin1Char('x') +
           QString::number(pixels.height());
}

// What the item draws: its picture's node, and what its texture was made from.
class ProviderNode : public PictureNode<std::unique_ptr<QSGTexture>> {
public:
    using PictureNode::PictureNode;

    // What the texture was made from: the picture alone, or the picture rounded in this placement.
    struct Made {
        qint64 picture = 0;
        bool rounded = false;
        QRectF target{};
        QRectF source{};
        QSizeF box{};
        qreal radius = 0;
        qreal dpr = 0;
        bool operator==(const Made &) const = default;
    } made;
};

} // namespace

void ProviderImage::ResponseDeleter::operator()(QQuickImageResponse *response) const {
    response->cancel();
    response->deleteLater();
}

ProviderImage::ProviderImage(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

ProviderImage::~ProviderImage() = default;

void ProviderImage::setSource(const QUrl &v) {
    if (m_source == v)
        return;
    m_source = v;
    emit sourceChanged();
    if (isComponentComplete())
        load();
}

void ProviderImage::setSourceSize(const QSize &v) {
    if (m_sourceSize == v)
        return;
    m_sourceSize = v;
    emit sourceSizeChanged();
    if (isComponentComplete())
        load();
}

void ProviderImage::setFillMode(FillMode v) {
    if (m_fillMode == v)
        return;
    m_fillMode = v;
    emit fillModeChanged();
    updatePainted();
    update();
}

void ProviderImage::setRadius(qreal v) {
    if (qFuzzyCompare(m_radius, v))
        return;
    m_radius = v;
    emit radiusChanged();
    update();
}

void ProviderImage::componentComplete() {
    QQuickItem::componentComplete();
    load();
}

void ProviderImage::itemChange(ItemChange change, const ItemChangeData &value) {
    QQuickItem::itemChange(change, value);
    // A picture asked for at another density is asked for again, as Image does.
    if (change == ItemDevicePixelRatioHasChanged && isComponentComplete() && m_sourceSize.isValid() &&
        !qFuzzyCompare(value.realValue, m_pictureDpr))
        load();
}

void ProviderImage::load() {
    m_response.reset();
    const quint64 ticket = ++m_ticket;
    if (m_source.isEmpty()) {
        show({}, 1, Null);
        return;
    }
    // A given size is asked for in device pixels, so the picture is sharp on a dense screen.
    const qreal dpr = !m_sourceSize.isValid() ? 1.0
                      : window()              ? window()->effectiveDevicePixelRatio()
                                              : qApp->devicePixelRatio();
    const QSize pixels = m_sourceSize.isValid() ? (QSizeF(m_sourceSize) * dpr).toSize() : QSize();
    m_key = keyOf(m_source, pixels);
    if (const QImage recent = recentPictures().find(m_key); !recent.isNull()) {
        show(recent, dpr, Ready);
        return;
    }
    QQmlEngine *engine = qmlEngine(this);
    auto *provider = engine && m_source.scheme() == QLatin1String("image")
                         ? dynamic_cast<QQuickAsyncImageProvider *>(engine->imageProvider(m_source.host()))
                         : nullptr;
    if (!provider) {
        qmlWarning(this) << "No asynchronous image provider for " << m_source.toString();
        show({}, 1, Error);
        return;
    }
    show({}, 1, Loading);
    // The picture's id as Image gives it to a provider: the address after the provider's name.
    const QString id = m_source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    m_response.reset(provider->requestImageResponse(id, pixels));
    // Taken on the item's thread, and always later: a provider may answer on this very thread while it
    // still holds what the response's getters need.
    connect(
        m_response.get(), &QQuickImageResponse::finished, this, [this, ticket, dpr] { finish(ticket, dpr); },
        Qt::QueuedConnection);
}

void ProviderImage::finish(quint64 ticket, qreal dpr) {
    if (ticket != m_ticket || !m_response)
        return;
    const std::unique_ptr<QQuickImageResponse, ResponseDeleter> response = std::move(m_response);
    QString error = response->errorString();
    QImage picture;
    if (error.isEmpty()) {
        const std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
        picture = factory ? factory->image() : QImage();
        if (picture.isNull())
            error = QStringLiteral("The provider gave no picture");
    }
    if (!error.isEmpty()) {
        qmlWarning(this) << error;
        show({}, 1, Error);
        return;
    }
    recentPictures().add(m_key, picture);
    show(picture, dpr, Ready);
}

void ProviderImage::show(const QImage &picture, qreal dpr, Status status) {
    m_picture = picture;
    m_pictureDpr = dpr;
    setImplicitSize(picture.width() / dpr, picture.height() / dpr);
    updatePainted();
    update();
    if (m_status != status) {
        m_status = status;
        emit statusChanged();
    }
}

PicturePlacement ProviderImage::placement() const {
    return placePicture(m_picture.size(), m_pictureDpr, size(), PictureFit(m_fillMode));
}

void ProviderImage::updatePainted() {
    const QSizeF painted = placement().painted;
    if (painted == m_painted)
        return;
    m_painted = painted;
    emit paintedGeometryChanged();
}

void ProviderImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        updatePainted();
        update();
    }
}

QSGNode *ProviderImage::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    QQuickWindow *win = window();
    const PicturePlacement placed = placement();
    if (!win || m_picture.isNull() || placed.target.isEmpty() || placed.source.isEmpty()) {
        delete old;
        return nullptr;
    }
    auto *node = old ? static_cast<ProviderNode *>(old) : new ProviderNode(win);
    const qreal dpr = win->effectiveDevicePixelRatio();
    const bool rounded = cornersCut(placed, size(), m_radius);
    // The picture alone serves every placement; a rounded one is made for its placement.
    const ProviderNode::Made made = rounded ? ProviderNode::Made{m_picture.cacheKey(),
                                                                 true,
                                                                 placed.target,
                                                                 placed.source,
                                                                 size(),
                                                                 m_radius,
                                                                 dpr}
                                            : ProviderNode::Made{.picture = m_picture.cacheKey()};
    if (!node->texture() || !(node->made == made)) {
        const QImage texture = rounded ? roundedPicture(m_picture, placed, size(), m_radius, dpr) : m_picture;
        QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureCanUseAtlas;
        if (texture.hasAlphaChannel())
            options |= QQuickWindow::TextureHasAlphaChannel;
        node->show(std::unique_ptr<QSGTexture>(win->createTextureFromImage(texture, options)));
        node->made = made;
    }
    if (rounded) {
        node->image->setRect(pixelBounds(placed.target, dpr));
        node->image->setSourceRect(QRectF(QPointF(0, 0), node->texture()->textureSize()));
    } else {
        node->image->setRect(placed.target);
        node->image->setSourceRect(placed.source);
    }
    return node;
}

} // namespace voqa
