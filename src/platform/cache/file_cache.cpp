#include "platform/cache/file_cache.h"

#include "platform/cache/file_cache_index.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <coroutine>
#include <vector>

namespace voqa::cache {

namespace {

const QString kIndexName = QStringLiteral("cache_index.sqlite");
// A temporary file older than this belongs to no running download (another process may use the directory).
constexpr qint64 kStrayAgeSecs = 600;
// Use times are written this long after a hit, together with any others that came meanwhile.
constexpr int kTouchDelayMs = 1000;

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
    quint64 id = 0;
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
    sweep();
}

FileCache::~FileCache() {
    if (m_thread) {
        // Transfers end and their temporary files go before the cache does.
        QMetaObject::invokeMethod(m_worker, &DownloadWorker::cancelAll, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
    }
    // Waiters are told the download ended.
    const auto downloads = m_downloads.values();
    m_downloads.clear();
    for (const auto &download : downloads)
        finish(download, std::nullopt,
               QStringLiteral("The download of \"%1\" was cancelled").arg(download->url));
    flushTouches();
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
    return FileInfo{url, pathOf(fileName), size, QDateTime::fromMSecsSinceEpoch(validTillMs, Qt::UTC)};
}

qint64 FileCache::now() const {
    return m_options.now ? m_options.now() : QDateTime::currentMSecsSinceEpoch();
}

QString FileCache::pathOf(const QString &fileName) const {
    return m_directory + QLatin1Char('/') + fileName;
}

QCoro::Task<std::optional<FileInfo>> FileCache::lookup(QString url) {
    const auto entry = m_index->find(url);
    if (!entry)
        co_return std::nullopt;
    const QString expectedName = fileNameFor(url);
    const QFileInfo file(pathOf(expectedName));
    // Only files named by our own rule are trusted; a row pointing anywhere else is dropped.
    if (entry->fileName != expectedName || !file.isFile() || file.size() != entry->size ||
        entry->validTillMs <= now()) {
        removeEntry(*entry);
        co_return std::nullopt;
    }
    m_touches.insert(url, now());
    if (!m_touchTimer) {
        m_touchTimer = new QTimer(this);
        m_touchTimer->setSingleShot(true);
        m_touchTimer->setInterval(kTouchDelayMs);
        connect(m_touchTimer, &QTimer::timeout, this, &FileCache::flushTouches);
    }
    if (!m_touchTimer->isActive())
        m_touchTimer->start();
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

DownloadWorker &FileCache::worker() {
    if (!m_worker) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("FileCache downloads"));
        m_worker = new DownloadWorker;
        m_worker->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        connect(m_worker, &DownloadWorker::finished, this, &FileCache::onTransferFinished);
        m_thread->start();
    }
    return *m_worker;
}

std::shared_ptr<FileCache::Download> FileCache::ensureDownload(const QString &url) {
    if (auto running = m_downloads.value(url))
        return running;
    checkUrl(url);
    if (!QDir().mkpath(m_directory))
        throw FileCacheError("Cannot create the cache directory " + text(m_directory));

    auto download = std::make_shared<Download>();
    download->url = url;
    download->id = ++m_nextId;
    DownloadWorker *target = &worker();
    QMetaObject::invokeMethod(target, [target, id = download->id, url, path = pathOf(fileNameFor(url)),
                                       timeout = int(m_options.transferTimeout.count())] {
        target->start(id, url, path, timeout);
    });
    m_downloads.insert(url, download);
    return download;
}

// The file is in place (or the transfer failed); its row is written here, on the index's own thread.
void FileCache::onTransferFinished(quint64 id, const DownloadWorker::Outcome &outcome) {
    std::shared_ptr<Download> download;
    for (const auto &running : std::as_const(m_downloads))
        if (running->id == id)
            download = running;
    if (!download)
        return;
    m_downloads.remove(download->url);
    const QString &url = download->url;
    if (!outcome.stored)
        return finish(download, std::nullopt, outcome.error);

    const QString fileName = fileNameFor(url);
    const qint64 stored = now();
    const qint64 validTill = stored + m_options.stalePeriod.count();
    try {
        m_index->put(IndexEntry{url, fileName, outcome.size, validTill, stored});
    } catch (const FileCacheError &error) {
        QFile::remove(pathOf(fileName));
        return finish(download, std::nullopt, QString::fromStdString(error.what()));
    }
    m_touches.remove(url);
    evict(url);
    finish(download, infoFor(url, fileName, outcome.size, validTill), {});
}

void FileCache::finish(const std::shared_ptr<Download> &download, std::optional<FileInfo> result,
                       QString error) {
    download->done = true;
    download->result = std::move(result);
    download->error = std::move(error);
    // Waiters resume on a later turn, outside this object's bookkeeping.
    auto waiters = std::move(download->waiters);
    for (auto handle : waiters)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

qint64 FileCache::storedSize() {
    qint64 total = 0;
    for (const IndexEntry &entry : m_index->entries())
        total += entry.size;
    return total;
}

void FileCache::removeEntry(const IndexEntry &entry) {
    try {
        m_index->remove(entry.url);
    } catch (const FileCacheError &) {
        // A read-only index still answers; the row is dropped next time.
    }
    m_touches.remove(entry.url);
    if (!isDownloading(entry.url))
        QFile::remove(pathOf(fileNameFor(entry.url)));
}

// Drops rows that are expired or whose file is not what they say, then every file of ours that no row
// lists (left by a lost or deleted index, or by a crash between storing a file and writing its row).
void FileCache::sweep() {
    std::optional<QSet<QString>> known;
    try {
        const qint64 at = now();
        QSet<QString> names;
        const auto entries = m_index->entries();
        m_index->batch([&] {
            for (const IndexEntry &entry : entries) {
                const QString expectedName = fileNameFor(entry.url);
                const QFileInfo file(pathOf(expectedName));
                if (entry.fileName != expectedName || entry.validTillMs <= at || !file.isFile() ||
                    file.size() != entry.size)
                    removeEntry(entry);
                else
                    names.insert(expectedName);
            }
        });
        known = std::move(names);
    } catch (const FileCacheError &) {
        // An index that cannot be read cannot say which files are ours: they stay.
    }
    removeStrayFiles(known);
    evict({});
}

void FileCache::removeStrayFiles(const std::optional<QSet<QString>> &known) {
    const qint64 at = QDateTime::currentSecsSinceEpoch();
    QDirIterator it(m_directory, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.startsWith(kIndexName))
            continue;
        if (isCacheFileName(name) ? known && !known->contains(name)
                                  : it.fileInfo().lastModified().toSecsSinceEpoch() < at - kStrayAgeSecs)
            QFile::remove(it.filePath());
    }
}

// Removes expired files, then the least recently used until the rest fit under the cap. `keep` (the file
// just stored) stays even when it alone is over the cap: its caller is about to read it.
void FileCache::evict(const QString &keep) {
    try {
        flushTouches();
        const auto entries = m_index->entries();
        qint64 total = 0;
        for (const IndexEntry &entry : entries)
            total += entry.size;
        const qint64 at = now();
        m_index->batch([&] {
            for (const IndexEntry &entry : entries) {
                const bool expired = entry.validTillMs <= at;
                if (entry.url == keep || (!expired && total <= m_options.maxSize))
                    continue;
                removeEntry(entry);
                total -= entry.size;
            }
        });
    } catch (const FileCacheError &) {
        // Tried again after the next download.
    }
}

void FileCache::flushTouches() {
    if (m_touches.isEmpty())
        return;
    const auto touches = std::exchange(m_touches, {});
    try {
        m_index->batch([&] {
            for (auto it = touches.cbegin(); it != touches.cend(); ++it)
                m_index->touch(it.key(), it.value());
        });
    } catch (const FileCacheError &) {
        // Use times are only a hint for eviction.
    }
}

} // namespace voqa::cache
