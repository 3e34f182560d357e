#include "platform/cache/cached_image_provider.h"

#include "platform/cache/file_cache.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QQmlEngine>
#include <QThreadPool>
#include <QUrl>
#include <limits>
#include <memory>

namespace voqa::cache {

namespace {

class CachedImageResponse;

// Shared between the response (living on the image loader's thread) and the job on the cache's thread;
// the job only touches the response while it still exists.
struct ResponseLink {
    QMutex mutex;
    CachedImageResponse *response = nullptr;
};

class CachedImageResponse : public QQuickImageResponse {
public:
    explicit CachedImageResponse(std::shared_ptr<ResponseLink> link) : m_link(std::move(link)) {
        m_link->response = this;
    }
    ~CachedImageResponse() override {
        QMutexLocker lock(&m_link->mutex);
        m_link->response = nullptr;
    }

    QQuickTextureFactory *textureFactory() const override {
        QMutexLocker lock(&m_link->mutex);
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override {
        QMutexLocker lock(&m_link->mutex);
        return m_error;
    }

    // Called with the link's mutex held.
    void complete(QImage image, QString error) {
        m_image = std::move(image);
        m_error = std::move(error);
        emit finished();
    }

private:
    std::shared_ptr<ResponseLink> m_link;
    QImage m_image;
    QString m_error;
};

// Decodes at the size the item asked for: large enough to cover it, never larger than the picture. JPEG
// shrinks while it decodes, so a photo for a thumbnail costs a fraction of its full size.
QImage readImage(const QString &path, const QSize &requestedSize, QString &error) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize full = reader.size();
    if (full.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        full.transpose();
    if (full.isValid() && !full.isEmpty() && (requestedSize.width() > 0 || requestedSize.height() > 0)) {
        const QSize bound(requestedSize.width() > 0 ? requestedSize.width() : std::numeric_limits<int>::max(),
                          requestedSize.height() > 0 ? requestedSize.height()
                                                     : std::numeric_limits<int>::max());
        const QSize cover = requestedSize.width() > 0 && requestedSize.height() > 0
                                ? full.scaled(bound, Qt::KeepAspectRatioByExpanding)
                                : full.scaled(bound, Qt::KeepAspectRatio);
        if (cover.width() < full.width() && !cover.isEmpty()) {
            // The reader scales before it applies the orientation.
            reader.setScaledSize(reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)
                                     ? cover.transposed()
                                     : cover);
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        error = QStringLiteral("Cannot decode the cached image: %1").arg(reader.errorString());
    return image;
}

void complete(const std::shared_ptr<ResponseLink> &link, QImage image, QString error) {
    QMutexLocker lock(&link->mutex);
    if (link->response)
        link->response->complete(std::move(image), std::move(error));
}

bool stillWanted(const std::shared_ptr<ResponseLink> &link) {
    QMutexLocker lock(&link->mutex);
    return link->response != nullptr;
}

// The look-up and download run on the cache's thread; decoding goes to the thread pool, so a large
// picture never holds up a frame.
QCoro::Task<> serve(QPointer<FileCache> cache, QString url, QSize requestedSize,
                    std::shared_ptr<ResponseLink> link) {
    QString path;
    try {
        if (!cache)
            throw FileCacheError("The file cache is gone");
        path = (co_await cache->getSingleFile(url)).file;
    } catch (const std::exception &e) {
        complete(link, QImage(), QString::fromStdString(e.what()));
        co_return;
    }
    QThreadPool::globalInstance()->start([path, requestedSize, link] {
        if (!stillWanted(link))
            return;
        QString error;
        QImage image = readImage(path, requestedSize, error);
        complete(link, std::move(image), std::move(error));
    });
}

} // namespace

CachedImageProvider::CachedImageProvider(FileCache *cache) : m_cache(cache), m_useDefault(cache == nullptr) {}

QQuickImageResponse *CachedImageProvider::requestImageResponse(const QString &id,
                                                               const QSize &requestedSize) {
    auto link = std::make_shared<ResponseLink>();
    auto *response = new CachedImageResponse(link);
    const QString url = QUrl::fromPercentEncoding(id.toUtf8());
    QPointer<FileCache> chosen = m_cache;
    const bool useDefault = m_useDefault;
    // Requests arrive on the image loader's thread; the cache lives on the application's thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [chosen, useDefault, url, requestedSize, link] {
            QPointer<FileCache> cache =
                useDefault ? QPointer<FileCache>(&FileCache::defaultInstance()) : chosen;
            serve(cache, url, requestedSize, link);
        },
        Qt::QueuedConnection);
    return response;
}

void CachedImageProvider::install(QQmlEngine &engine, FileCache *cache) {
    engine.addImageProvider(QString::fromLatin1(providerId), new CachedImageProvider(cache));
}

QString CachedImageProvider::imageSource(const QString &url) {
    return QStringLiteral("image://%1/%2")
        .arg(QLatin1String(providerId), QString::fromUtf8(QUrl::toPercentEncoding(url)));
}

} // namespace voqa::cache
