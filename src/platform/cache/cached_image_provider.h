#pragma once

#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>

class QQmlEngine;

namespace voqa::cache {

class FileCache;

// Serves "image://voqacache/<percent-encoded URL>" from the file cache, downloading on a miss. Pictures are
// decoded off the UI thread and, when the Image gives a sourceSize, at the size that covers it. A failed
// download or an undecodable file gives the Image an error (status Image.Error).
class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr const char *providerId = "voqacache";

    // cache: the cache to use; nullptr means FileCache::defaultInstance() at the time of each request.
    explicit CachedImageProvider(FileCache *cache = nullptr);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // Registers a provider on engine under providerId (the engine owns it).
    static void install(QQmlEngine &engine, FileCache *cache = nullptr);
    // The image source for url; in QML the same is "image://voqacache/" + encodeURIComponent(url).
    static QString imageSource(const QString &url);

private:
    QPointer<FileCache> m_cache;
    bool m_useDefault;
};

} // namespace voqa::cache
