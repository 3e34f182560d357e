#pragma once

#include "platform/cache/file_cache_options.h"
#include "platform/cache/file_info.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QThread;

namespace voqa::cache {

class CacheStore;
struct FetchOutcome;

// Files downloaded by URL, kept in a directory with a SQLite index. A file is named by a hash of its URL,
// downloaded to a temporary file and renamed when complete; its row is written at the same moment. One
// download per URL runs at a time; every caller asking for that URL meanwhile shares it. The stored files
// stay under a size cap: past it the least recently used go first. Expired files and files the index does
// not know are removed when the cache opens. The files, the index and the transfers are kept by a store on
// a thread of the cache's own, which does what it is asked in order; the thread that made the cache only
// keeps track of who waits for what, so it never waits on the disk or the network.
class FileCache : public QObject {
    Q_OBJECT
public:
    using Options = FileCacheOptions;
    static constexpr qint64 kMaxSize = FileCacheOptions::kMaxSize;

    explicit FileCache(QObject *parent = nullptr);
    explicit FileCache(Options options, QObject *parent = nullptr);
    ~FileCache() override;

    // The module's shared cache in defaultDirectory(), created on first use and owned by the application
    // object; setDefaultInstance() puts another one in its place (nullptr goes back to the built-in one).
    static FileCache &defaultInstance();
    static void setDefaultInstance(FileCache *cache);
    static QString defaultDirectory();

    QString directory() const { return m_directory; }

    // The cached file of url, or none. Never downloads. A row whose file has gone or whose time has run out
    // is removed and counts as a miss. Throws FileCacheError when the index cannot be read.
    QCoro::Task<std::optional<FileInfo>> lookup(QString url);
    // The cached file, downloading it first on a miss. Joins a download of url already running.
    QCoro::Task<FileInfo> getSingleFile(QString url);
    // Downloads url afresh (joining a download of it already running) and stores it.
    QCoro::Task<FileInfo> downloadFile(QString url);
    // getSingleFile() without waiting; a failure is dropped (the next look-up misses again).
    void startDownload(const QString &url);
    // Whether a getSingleFile(), startDownload() or downloadFile() of url is under way (from the call on,
    // until its callers are answered).
    bool isDownloading(const QString &url) const { return m_downloads.contains(url); }

    // The file name used for url inside directory().
    static QString fileNameFor(const QString &url);
    // Bytes of the files the index lists.
    QCoro::Task<qint64> storedSize();

private:
    struct Download;
    class DownloadAwaiter;

    std::shared_ptr<Download> ensureDownload(const QString &url, bool reuseStored);
    void onFetched(quint64 id, const FetchOutcome &outcome);
    void finish(const std::shared_ptr<Download> &download, std::optional<FileInfo> result, QString error);

    QString m_directory;
    QThread *m_thread = nullptr;
    CacheStore *m_store = nullptr; // lives on m_thread
    quint64 m_nextId = 0;
    QHash<QString, std::shared_ptr<Download>> m_downloads;
};

} // namespace voqa::cache
