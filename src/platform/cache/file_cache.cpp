#include "platform/cache/file_cache.h"

#include "platform/cache/file_cache_index.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <coroutine>
#include <vector>

namespace voqa::cache {

namespace {

const QString kIndexName = QStringLiteral("cache_index.sqlite");
// A temporary file older than this belongs to no running download (another process may use the directory).
constexpr qint64 kStrayAgeSecs = 600;

QPointer<FileCache> &overrideInstance() {
    static QPointer<FileCache> instance;
    return instance;
}

QPointer<FileCache> &builtInInstance() {
    static QPointer<FileCache> instance;
    return instance;
}

bool isCacheFileName(const QString &name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

std::string text(const QString &s) {
    return s.toStdString();
}

void checkUrl(const QString &url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (url.isEmpty() || !parsed.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || parsed.host().isEmpty())
        throw FileCacheError("Cannot download \"" + text(url) + "\": not an http or https URL");
}

} // namespace

struct FileCache::Download {
    QString url;
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QSaveFile> file;
    QString writeError;
    qint64 written = 0;
    bool done = false;
    std::optional<FileInfo> result;
    QString error;
    std::vector<std::coroutine_handle<>> waiters;
};

// Lets any number of coroutines wait for one download.
class FileCache::DownloadAwaiter {
public:
    explicit DownloadAwaiter(std::shared_ptr<Download> download) : m_download(std::move(download)) {}
    bool await_ready() const noexcept { return m_download->done; }
    void await_suspend(std::coroutine_handle<> handle) { m_download->waiters.push_back(handle); }
    FileInfo await_resume() const {
        if (!m_download->result)
            throw FileCacheError(text(m_download->error));
        return *m_download->result;
    }

private:
    std::shared_ptr<Download> m_download;
};

FileCache::FileCache(QObject *parent) : FileCache(Options{}, parent) {}

FileCache::FileCache(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)),
      m_directory(QDir::cleanPath(m_options.directory.isEmpty() ? defaultDirectory() : m_options.directory)) {
    QDir().mkpath(m_directory);
    m_index = std::make_unique<FileCacheIndex>(m_directory + QLatin1Char('/') + kIndexName);
    removeStrayFiles();
}

FileCache::~FileCache() {
    // Waiters are told the download ended; no temporary file stays behind.
    const auto downloads = m_downloads.values();
    m_downloads.clear();
    for (const auto &download : downloads) {
        if (download->reply) {
            download->reply->disconnect(this);
            download->reply->abort();
            delete download->reply;
        }
        finish(download, std::nullopt,
               QStringLiteral("The download of \"%1\" was cancelled").arg(download->url));
    }
}

FileCache &FileCache::defaultInstance() {
    if (auto *chosen = overrideInstance().data())
        return *chosen;
    auto &instance = builtInInstance();
    if (!instance)
        instance = new FileCache(QCoreApplication::instance());
    return *instance;
}

void FileCache::setDefaultInstance(FileCache *cache) {
    overrideInstance() = cache;
}

QString FileCache::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/voqa_media");
}

QString FileCache::fileNameFor(const QString &url) {
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

FileInfo FileCache::infoFor(const QString &url, const QString &fileName, qint64 size,
                            qint64 validTillMs) const {
    return FileInfo{url, m_directory + QLatin1Char('/') + fileName, size,
                    QDateTime::fromMSecsSinceEpoch(validTillMs, Qt::UTC)};
}

QCoro::Task<std::optional<FileInfo>> FileCache::lookup(QString url) {
    const auto entry = m_index->find(url);
    if (!entry)
        co_return std::nullopt;
    const QString expectedName = fileNameFor(url);
    const QString path = m_directory + QLatin1Char('/') + expectedName;
    const QFileInfo file(path);
    const bool expired = entry->validTillMs <= QDateTime::currentMSecsSinceEpoch();
    // Only files named by our own rule are trusted; a row pointing anywhere else is dropped.
    if (entry->fileName != expectedName || !file.isFile() || file.size() != entry->size || expired) {
        try {
            m_index->remove(url);
        } catch (const FileCacheError &) {
            // A read-only index still answers; the row is dropped next time.
        }
        if (expired && entry->fileName == expectedName && !isDownloading(url))
            QFile::remove(path);
        co_return std::nullopt;
    }
    co_return infoFor(url, expectedName, entry->size, entry->validTillMs);
}

QCoro::Task<FileInfo> FileCache::getSingleFile(QString url) {
    if (auto hit = co_await lookup(url))
        co_return *hit;
    co_return co_await DownloadAwaiter(ensureDownload(url));
}

QCoro::Task<FileInfo> FileCache::downloadFile(QString url) {
    co_return co_await DownloadAwaiter(ensureDownload(url));
}

void FileCache::startDownload(const QString &url) {
    [](FileCache *self, QString url) -> QCoro::Task<> {
        try {
            co_await self->getSingleFile(url);
        } catch (const std::exception &) {
            // Not reported: a later look-up simply misses and starts again.
        }
    }(this, url);
}

QNetworkAccessManager &FileCache::network() {
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return *m_network;
}

std::shared_ptr<FileCache::Download> FileCache::ensureDownload(const QString &url) {
    if (auto running = m_downloads.value(url))
        return running;
    checkUrl(url);
    if (!QDir().mkpath(m_directory))
        throw FileCacheError("Cannot create the cache directory " + text(m_directory));

    auto download = std::make_shared<Download>();
    download->url = url;
    download->file = std::make_unique<QSaveFile>(m_directory + QLatin1Char('/') + fileNameFor(url));
    if (!download->file->open(QIODevice::WriteOnly))
        throw FileCacheError("Cannot store \"" + text(url) + "\" in " + text(m_directory) + ": " +
                             text(download->file->errorString()));

    QNetworkRequest request{QUrl(url, QUrl::TolerantMode)};
    request.setTransferTimeout(int(m_options.transferTimeout.count()));
    // Media requests carry no key, so redirects may be followed, but never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    download->reply = network().get(request);
    connect(download->reply, &QNetworkReply::readyRead, this, [this, download] { onReadyRead(download); });
    connect(download->reply, &QNetworkReply::finished, this, [this, download] { onFinished(download); });
    m_downloads.insert(url, download);
    return download;
}

void FileCache::onReadyRead(const std::shared_ptr<Download> &download) {
    QNetworkReply *reply = download->reply;
    const QByteArray data = reply->readAll();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (data.isEmpty() || !download->writeError.isEmpty() || (status.isValid() && status.toInt() / 100 != 2))
        return; // an error page is never stored
    if (download->file->write(data) != data.size()) {
        download->writeError = download->file->errorString();
        reply->abort();
        return;
    }
    download->written += data.size();
}

void FileCache::onFinished(const std::shared_ptr<Download> &download) {
    QNetworkReply *reply = download->reply;
    if (m_downloads.value(download->url) == download)
        m_downloads.remove(download->url);
    if (reply->bytesAvailable() > 0)
        onReadyRead(download);
    reply->deleteLater();

    const QString &url = download->url;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!download->writeError.isEmpty())
        return finish(download, std::nullopt,
                      QStringLiteral("Cannot store \"%1\": %2").arg(url, download->writeError));
    if (status != 0 && status / 100 != 2)
        return finish(download, std::nullopt,
                      QStringLiteral("Download of \"%1\" failed with HTTP status %2").arg(url).arg(status));
    if (reply->error() != QNetworkReply::NoError)
        return finish(download, std::nullopt,
                      QStringLiteral("Download of \"%1\" failed: %2").arg(url, reply->errorString()));
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (declared.isValid() && (encoding.isEmpty() || encoding == "identity") &&
        declared.toLongLong() != download->written)
        return finish(download, std::nullopt,
                      QStringLiteral("Download of \"%1\" was cut short: %2 of %3 bytes")
                          .arg(url)
                          .arg(download->written)
                          .arg(declared.toLongLong()));
    if (!download->file->commit())
        return finish(download, std::nullopt,
                      QStringLiteral("Cannot store \"%1\": %2").arg(url, download->file->errorString()));

    const QString fileName = fileNameFor(url);
    const qint64 validTill = QDateTime::currentMSecsSinceEpoch() + m_options.stalePeriod.count();
    try {
        m_index->put(IndexEntry{url, fileName, download->written, validTill});
    } catch (const FileCacheError &error) {
        QFile::remove(m_directory + QLatin1Char('/') + fileName);
        return finish(download, std::nullopt, QString::fromStdString(error.what()));
    }
    finish(download, infoFor(url, fileName, download->written, validTill), {});
}

void FileCache::finish(const std::shared_ptr<Download> &download, std::optional<FileInfo> result,
                       QString error) {
    if (!result && download->file)
        download->file->cancelWriting();
    download->file.reset(); // an uncommitted temporary file is deleted here
    download->done = true;
    download->result = std::move(result);
    download->error = std::move(error);
    // Waiters resume on a later turn, outside this object's bookkeeping.
    auto waiters = std::move(download->waiters);
    for (auto handle : waiters)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

void FileCache::removeStrayFiles() {
    const bool orphansToo = m_index->wasRebuilt();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QDirIterator it(m_directory, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(kIndexName))
            continue;
        if (isCacheFileName(name) ? orphansToo
                                  : it.fileInfo().lastModified().toSecsSinceEpoch() < now - kStrayAgeSecs)
            QFile::remove(it.filePath());
    }
}

} // namespace voqa::cache
