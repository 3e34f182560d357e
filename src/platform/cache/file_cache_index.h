#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace voqa::cache {

// One row of the index: the URL, the name of its file inside the cache directory, its size, expiry and
// the last time it was stored or found.
struct IndexEntry {
    QString url;
    QString fileName;
    qint64 size = 0;
    qint64 validTillMs = 0; // milliseconds since the epoch, UTC
    qint64 lastUsedMs = 0;  // likewise

    bool operator==(const IndexEntry &) const = default;
};

// The SQLite index of the file cache. Each instance has its own connection. An index file that is not a
// readable database of ours is deleted and created again empty; only an index that cannot be created at all
// (an unwritable directory) makes operations throw FileCacheError. A lock held by another connection is
// waited for only briefly before the operation fails: the cache's other work queues behind it.
class FileCacheIndex {
public:
    static constexpr int kBusyTimeoutMs = 20;

    explicit FileCacheIndex(QString databasePath);
    ~FileCacheIndex();
    FileCacheIndex(const FileCacheIndex &) = delete;
    FileCacheIndex &operator=(const FileCacheIndex &) = delete;

    std::optional<IndexEntry> find(const QString &url);
    void put(const IndexEntry &entry);
    void remove(const QString &url);
    void touch(const QString &url, qint64 lastUsedMs);
    qint64 count();
    // Every row, least recently used first.
    std::vector<IndexEntry> entries();
    // Runs several writes in one transaction (much faster for bulk loads).
    template <typename F> void batch(F &&writes) {
        ensureOpen();
        m_db.transaction();
        try {
            writes();
        } catch (...) {
            m_db.rollback();
            throw;
        }
        m_db.commit();
    }

    // True when the last opening found a damaged index and started a new one.
    bool wasRebuilt() const { return m_rebuilt; }
    QString databasePath() const { return m_path; }

    enum class OpenResult { Ok, Damaged, Unavailable };

private:
    void ensureOpen();
    OpenResult openAndCheck();
    void close();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_open = false;
    bool m_rebuilt = false;
};

} // namespace voqa::cache
