#include "platform/cache/file_cache.h"

#include "platform/cache/cache_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <coroutine>
#include <exception>
#include <type_traits>
#include <vector>

namespace voqa::cache {

namespace {

QPointer<FileCache> &overrideInstance() {
    static QPointer<FileCache> instance;
    return instance;
}

QPointer<FileCache> &builtInInstance() {
    static QPointer<FileCache> instance;
    return instance;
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

template <class T> struct StoreOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T> QCoro::Task<T> outcomeOf(QFuture<void> done, std::shared_ptr<StoreOutcome<T>> outcome) {
    co_await done;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if (!outcome->value)
        throw FileCacheError("The file cache was closed");
    co_return std::move(*outcome->value);
}

// Runs work(store) on the store's thread after everything asked of it before; the task gives the result,
// or throws what work threw, on the caller's thread. Work still queued when the store's thread stops never
// runs: its caller hears that the cache was closed. Not a coroutine itself, so `work` is never a
// coroutine's parameter.
template <class Work> auto onStore(CacheStore *store, Work work) {
    using T = std::invoke_result_t<Work &, CacheStore &>;
    auto outcome = std::make_shared<StoreOutcome<T>>();
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        store,
        [store, work = std::move(work), outcome, promise]() mutable {
            try {
                outcome->value.emplace(work(*store));
            } catch (...) {
                outcome->error = std::current_exception();
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    // Only the queued work holds the promise now: dropped unrun, it ends the future cancelled.
    promise.reset();
    return outcomeOf<T>(std::move(done), std::move(outcome));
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
    : QObject(parent),
      m_directory(QDir::cleanPath(options.directory.isEmpty() ? defaultDirectory() : options.directory)) {
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("FileCache store"));
    m_store = new CacheStore(std::move(options), m_directory);
    m_store->moveToThread(m_thread);
    connect(m_store, &CacheStore::fetched, this, &FileCache::onFetched);
    m_thread->start();
    QMetaObject::invokeMethod(m_store, &CacheStore::open, Qt::QueuedConnection);
}

FileCache::~FileCache() {
    // What was asked before runs first; then transfers end, their temporary files go and the index closes.
    QMetaObject::invokeMethod(m_store, &CacheStore::close, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_store;
    // Waiters are told the download ended.
    const auto downloads = m_downloads.values();
    m_downloads.clear();
    for (const auto &download : downloads)
        finish(download, std::nullopt,
               QStringLiteral("The download of \"%1\" was cancelled").arg(download->url));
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
    return CacheStore::fileNameFor(url);
}

QCoro::Task<std::optional<FileInfo>> FileCache::lookup(QString url) {
    // Named, not a temporary of the awaiting expression.
    auto answer = onStore(m_store, [url](CacheStore &store) { return store.lookup(url); });
    co_return co_await std::move(answer);
}

// One request to the store: it answers from a valid stored copy, or downloads.
QCoro::Task<FileInfo> FileCache::getSingleFile(QString url) {
    co_return co_await DownloadAwaiter(ensureDownload(url, true));
}

QCoro::Task<FileInfo> FileCache::downloadFile(QString url) {
    co_return co_await DownloadAwaiter(ensureDownload(url, false));
}

void FileCache::startDownload(const QString &url) {
    try {
        ensureDownload(url, true);
    } catch (const FileCacheError &) {
        // Not reported: a later look-up simply misses.
    }
}

QCoro::Task<qint64> FileCache::storedSize() {
    return onStore(m_store, [](CacheStore &store) { return store.storedSize(); });
}

std::shared_ptr<FileCache::Download> FileCache::ensureDownload(const QString &url, bool reuseStored) {
    if (auto running = m_downloads.value(url))
        return running;
    checkUrl(url);
    auto download = std::make_shared<Download>();
    download->url = url;
    download->id = ++m_nextId;
    QMetaObject::invokeMethod(
        m_store,
        [store = m_store, id = download->id, url, reuseStored] { store->fetch(id, url, reuseStored); },
        Qt::QueuedConnection);
    m_downloads.insert(url, download);
    return download;
}

void FileCache::onFetched(quint64 id, const FetchOutcome &outcome) {
    std::shared_ptr<Download> download;
    for (const auto &running : std::as_const(m_downloads))
        if (running->id == id)
            download = running;
    if (!download)
        return;
    m_downloads.remove(download->url);
    finish(download, outcome.file, outcome.error);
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

} // namespace voqa::cache
