#pragma once

#include "platform/cache/download_worker.h"
#include "platform/cache/file_cache_options.h"
#include "platform/cache/file_info.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class QTimer;

namespace voqa::cache {

class FileCacheIndex;
struct IndexEntry;

// What a fetch ended with: the stored file, or why there is none.
struct FetchOutcome {
    std::optional<FileInfo> file;
    QString error;
};

// The file cache's files and index, kept on a thread of the cache's own: look-ups, transfers (through its
// DownloadWorker), a finished file's row, use times, eviction and the sweep at opening. All of it runs on
// that one thread in the order asked, so a file and its row change together and the UI thread never waits
// on the disk. Every method runs on the store's thread.
class CacheStore : public QObject {
    Q_OBJECT
public:
    CacheStore(FileCacheOptions options, QString directory);
    ~CacheStore() override;

    // The file name used for url inside the directory.
    static QString fileNameFor(const QString &url);

    // Opens the index and sweeps it: rows that are expired or whose file is not what they say go, then
    // every file of ours no row lists, then what is over the size cap.
    void open();
    // The stored file of url, or none; a row whose file has gone or whose time has run out is removed.
    // Throws FileCacheError when the index cannot be read.
    std::optional<FileInfo> lookup(const QString &url);
    // Fetches url into the cache, or with reuseStored hands out a valid stored copy instead; reports
    // `fetched` with id either way.
    void fetch(quint64 id, const QString &url, bool reuseStored);
    // Bytes of the files the index lists.
    qint64 storedSize();
    // Ends every transfer unreported (their temporary files go), writes the pending use times and closes
    // the index: afterwards the store holds nothing of its thread's and may be deleted from another.
    void close();

signals:
    void fetched(quint64 id, voqa::cache::FetchOutcome outcome);

private:
    void onTransferFinished(quint64 id, const DownloadWorker::Outcome &outcome);
    FileInfo infoFor(const QString &url, qint64 size, qint64 validTillMs) const;
    qint64 now() const;
    QString pathOf(const QString &fileName) const;
    FileCacheIndex &index();
    void removeStrayFiles(const std::optional<QSet<QString>> &known);
    void evict(const QString &keep);
    void removeEntry(const IndexEntry &entry);
    void flushTouches();

    FileCacheOptions m_options;
    QString m_directory;
    std::unique_ptr<FileCacheIndex> m_index;
    DownloadWorker *m_worker = nullptr; // a child
    QHash<quint64, QString> m_fetching; // transfers by id
    // Use times of hits, written in one go a little later so that a look-up stays a pure read.
    QHash<QString, qint64> m_touches;
    QTimer *m_touchTimer = nullptr;
};

} // namespace voqa::cache

Q_DECLARE_METATYPE(voqa::cache::FetchOutcome)
