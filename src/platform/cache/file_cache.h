#pragma once

#include "platform/cache/download_worker.h"
#include "platform/cache/file_info.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class QTimer;

namespace voqa::cache {

class FileCacheIndex;
struct IndexEntry;

// Files downloaded by URL, kept in a directory with a SQLite index. A file is named by a hash of its URL,
// downloaded to a temporary file and renamed when complete; only then is its row written. One download per
// URL runs at a time; every caller asking for that URL meanwhile shares it. Transfers and file writes run
// on a thread of the cache's own; the index and everything else stay on the thread that made the cache. The
// stored files stay under a size cap: past it the least recently used go first. Expired files and files the
// index does not know are removed when the cache opens.
class FileCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxSize = 500LL * 1024 * 1024;

    struct Options {
        QString directory{}; // empty: defaultDirectory()
        std::chrono::milliseconds stalePeriod = std::chrono::hours(24 * 30);
        std::chrono::milliseconds transferTimeout = std::chrono::seconds(30); // without any data
        qint64 maxSize = kMaxSize;                                            // bytes of stored files
        std::function<qint64()> now{};                                        // ms since the epoch
    };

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
    // The cached file, downloading it first on a miss.
    QCoro::Task<FileInfo> getSingleFile(QString url);
    // Downloads url afresh (joining a download of it already running) and stores it.
    QCoro::Task<FileInfo> downloadFile(QString url);
    // getSingleFile() without waiting; a failure is dropped (the next look-up misses again).
    void startDownload(const QString &url);
    bool isDownloading(const QString &url) const { return m_downloads.contains(url); }

    // The file name used for url inside directory().
    static QString fileNameFor(const QString &url);
    // Bytes of the files the index lists.
    qint64 storedSize();

private:
    struct Download;
    class DownloadAwaiter;

    std::shared_ptr<Download> ensureDownload(const QString &url);
    void onTransferFinished(quint64 id, const DownloadWorker::Outcome &outcome);
    void finish(const std::shared_ptr<Download> &download, std::optional<FileInfo> result, QString error);
    FileInfo infoFor(const QString &url, const QString &fileName, qint64 size, qint64 validTillMs) const;
    qint64 now() const;
    QString pathOf(const QString &fileName) const;
    void sweep();
    void removeStrayFiles(const std::optional<QSet<QString>> &known);
    void evict(const QString &keep);
    void removeEntry(const IndexEntry &entry);
    void flushTouches();
    DownloadWorker &worker();

    Options m_options;
    QString m_directory;
    std::unique_ptr<FileCacheIndex> m_index;
    QThread *m_thread = nullptr;
    DownloadWorker *m_worker = nullptr; // lives on m_thread
    quint64 m_nextId = 0;
    QHash<QString, std::shared_ptr<Download>> m_downloads;
    // Use times of hits, written in one go a little later so that a look-up stays a pure read.
    QHash<QString, qint64> m_touches;
    QTimer *m_touchTimer = nullptr;
};

} // namespace voqa::cache
