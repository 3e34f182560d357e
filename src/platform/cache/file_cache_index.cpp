#include "platform/cache/file_cache_index.h"

#include "platform/cache/file_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

namespace voqa::cache {

namespace {

constexpr int kSchemaVersion = 2;

QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("voqa_file_cache_%1").arg(++counter);
}

// Busy, locked, read-only, I/O, full, cannot-open: the file may be fine, the moment or the place is not.
FileCacheIndex::OpenResult classify(const QSqlError &error) {
    static const QStringList transient = {QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("8"),
                                          QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("14")};
    return transient.contains(error.nativeErrorCode()) ? FileCacheIndex::OpenResult::Unavailable
                                                       : FileCacheIndex::OpenResult::Damaged;
}

void removeDatabaseFiles(const QString &path) {
    for (const auto &suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

} // namespace

FileCacheIndex::FileCacheIndex(QString databasePath)
    : m_path(std::move(databasePath)), m_connectionName(nextConnectionName()) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    const bool existed = QFileInfo::exists(m_path);
    if (openAndCheck() != OpenResult::Damaged)
        return;
    // Not a readable index of ours: start again with an empty one.
    close();
    removeDatabaseFiles(m_path);
    m_rebuilt = existed && openAndCheck() == OpenResult::Ok;
}

FileCacheIndex::~FileCacheIndex() {
    close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

FileCacheIndex::OpenResult FileCacheIndex::openAndCheck() {
    const QString directory = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(directory))
        return OpenResult::Unavailable;
    if (!m_db.open())
        return QFileInfo::exists(m_path) ? OpenResult::Damaged : OpenResult::Unavailable;
    QSqlQuery check(m_db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return classify(check.lastError());
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return OpenResult::Damaged;
    check.finish();
    QSqlQuery version(m_db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return classify(version.lastError());
    const int found = version.value(0).toInt();
    version.finish();
    if (found != 0 && found != 1 && found != kSchemaVersion)
        return OpenResult::Damaged;
    QSqlQuery setup(m_db);
    // Readers are not held up by a writer, and a commit does not wait for the disk: losing the last rows
    // in a power cut only costs downloads.
    setup.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    setup.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    if (!setup.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS cache_files ("
                                   "url TEXT PRIMARY KEY NOT NULL, file_name TEXT NOT NULL, "
                                   "size INTEGER NOT NULL, valid_till INTEGER NOT NULL, "
                                   "last_used INTEGER NOT NULL DEFAULT 0)")))
        return classify(setup.lastError());
    // The first version had no use times; its rows count as used long ago.
    if (found == 1 && !setup.exec(QStringLiteral(
                          "ALTER TABLE cache_files ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0")))
        return OpenResult::Damaged;
    if (found != kSchemaVersion &&
        !setup.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)))
        return classify(setup.lastError());
    // A table of the same name but another shape is not ours.
    if (!setup.exec(
            QStringLiteral("SELECT url, file_name, size, valid_till, last_used FROM cache_files LIMIT 1")))
        return OpenResult::Damaged;
    setup.finish();
    m_open = true;
    return OpenResult::Ok;
}

void FileCacheIndex::close() {
    m_open = false;
    if (m_db.isOpen())
        m_db.close();
}

void FileCacheIndex::ensureOpen() {
    if (m_open)
        return;
    close();
    if (openAndCheck() != OpenResult::Ok) {
        close();
        throw FileCacheError("The file cache index at " + m_path.toStdString() + " cannot be opened");
    }
}

std::optional<IndexEntry> FileCacheIndex::find(const QString &url) {
    ensureOpen();
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT file_name, size, valid_till, last_used FROM cache_files WHERE url = ?"));
    query.addBindValue(url);
    if (!query.exec())
        throw FileCacheError("The file cache index cannot be read: " +
                             query.lastError().text().toStdString());
    if (!query.next())
        return std::nullopt;
    return IndexEntry{url, query.value(0).toString(), query.value(1).toLongLong(),
                      query.value(2).toLongLong(), query.value(3).toLongLong()};
}

void FileCacheIndex::put(const IndexEntry &entry) {
    ensureOpen();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO cache_files (url, file_name, size, valid_till, "
                                 "last_used) VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(entry.url);
    query.addBindValue(entry.fileName);
    query.addBindValue(entry.size);
    query.addBindValue(entry.validTillMs);
    query.addBindValue(entry.lastUsedMs);
    if (!query.exec())
        throw FileCacheError("The file cache index cannot be written: " +
                             query.lastError().text().toStdString());
}

void FileCacheIndex::remove(const QString &url) {
    ensureOpen();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM cache_files WHERE url = ?"));
    query.addBindValue(url);
    if (!query.exec())
        throw FileCacheError("The file cache index cannot be written: " +
                             query.lastError().text().toStdString());
}

void FileCacheIndex::touch(const QString &url, qint64 lastUsedMs) {
    ensureOpen();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE cache_files SET last_used = ? WHERE url = ?"));
    query.addBindValue(lastUsedMs);
    query.addBindValue(url);
    if (!query.exec())
        throw FileCacheError("The file cache index cannot be written: " +
                             query.lastError().text().toStdString());
}

std::vector<IndexEntry> FileCacheIndex::entries() {
    ensureOpen();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT url, file_name, size, valid_till, last_used FROM cache_files ORDER BY last_used, url")))
        throw FileCacheError("The file cache index cannot be read: " +
                             query.lastError().text().toStdString());
    std::vector<IndexEntry> rows;
    while (query.next())
        rows.push_back(IndexEntry{query.value(0).toString(), query.value(1).toString(),
                                  query.value(2).toLongLong(), query.value(3).toLongLong(),
                                  query.value(4).toLongLong()});
    return rows;
}

qint64 FileCacheIndex::count() {
    ensureOpen();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM cache_files")) || !query.next())
        throw FileCacheError("The file cache index cannot be read: " +
                             query.lastError().text().toStdString());
    return query.value(0).toLongLong();
}

} // namespace voqa::cache
