#include "platform/cache/cache_store.h"

#include "platform/cache/file_cache_index.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace voqa::cache {

namespace {

const QString kIndexName = QStringLiteral("cache_index.sqlite");
// A temporary file older than this belongs to no running download (another process may use the directory).
constexpr qint64 kStrayAgeSecs = 600;
// Use times are written this long after a hit, together with any others that came meanwhile.
constexpr int kTouchDelayMs = 1000;

bool isCacheFileName(const QString &name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

CacheStore::CacheStore(FileCacheOptions options, QString directory)
    : m_options(std::move(options)), m_directory(std::move(directory)) {
    m_worker = new DownloadWorker;
    m_worker->setParent(this);
    connect(m_worker, &DownloadWorker::finished, this, &CacheStore::onTransferFinished);
}

CacheStore::~CacheStore() = default;

QString CacheStore::fileNameFor(const QString &url) {
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

FileInfo CacheStore::infoFor(const QString &url, qint64 size, qint64 validTillMs) const {
    return FileInfo{url, pathOf(fileNameFor(url)), size,
                    QDateTime::fromMSecsSinceEpoch(validTillMs, Qt::UTC)};
}

qint64 CacheStore::now() const {
    return m_options.now ? m_options.now() : QDateTime::currentMSecsSinceEpoch();
}

QString CacheStore::pathOf(const QString &fileName) const {
    return m_directory + QLatin1Char('/') + fileName;
}

FileCacheIndex &CacheStore::index() {
    if (!m_index)
        throw FileCacheError("The file cache is closed");
    return *m_index;
}

void CacheStore::open() {
    QDir().mkpath(m_directory);
    m_index = std::make_unique<FileCacheIndex>(pathOf(kIndexName));
    // Drops rows that are expired or whose file is not what they say, then every file of ours that no row
    // lists (left by a lost or deleted index, or by a crash between storing a file and writing its row).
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

std::optional<FileInfo> CacheStore::lookup(const QString &url) {
    const auto entry = index().find(url);
    if (!entry)
        return std::nullopt;
    const QString expectedName = fileNameFor(url);
    const QFileInfo file(pathOf(expectedName));
    // Only files named by our own rule are trusted; a row pointing anywhere else is dropped.
    if (entry->fileName != expectedName || !file.isFile() || file.size() != entry->size ||
        entry->validTillMs <= now()) {
        removeEntry(*entry);
        return std::nullopt;
    }
    m_touches.insert(url, now());
    if (!m_touchTimer) {
        m_touchTimer = new QTimer(this);
        m_touchTimer->setSingleShot(true);
        m_touchTimer->setInterval(kTouchDelayMs);
        connect(m_touchTimer, &QTimer::timeout, this, &CacheStore::flushTouches);
    }
    if (!m_touchTimer->isActive())
        m_touchTimer->start();
    return infoFor(url, entry->size, entry->validTillMs);
}

void CacheStore::fetch(quint64 id, const QString &url, bool reuseStored) {
    if (reuseStored) {
        // An index that cannot be read fails the request before anything is downloaded: it could not
        // store the file either.
        try {
            if (auto stored = lookup(url))
                return emit fetched(id, FetchOutcome{std::move(stored), {}});
        } catch (const FileCacheError &error) {
            return emit fetched(id, FetchOutcome{std::nullopt, QString::fromStdString(error.what())});
        }
    }
    if (!m_worker)
        return emit fetched(id, FetchOutcome{std::nullopt, QStringLiteral("The file cache is closed")});
    if (!QDir().mkpath(m_directory))
        return emit fetched(
            id, FetchOutcome{std::nullopt,
                             QStringLiteral("Cannot create the cache directory %1").arg(m_directory)});
    m_fetching.insert(id, url);
    m_worker->start(id, url, pathOf(fileNameFor(url)), int(m_options.transferTimeout.count()));
}

// The file is in place (or the transfer failed): its row is written at once, so no look-up in between
// sees one without the other.
void CacheStore::onTransferFinished(quint64 id, const DownloadWorker::Outcome &outcome) {
    const QString url = m_fetching.take(id);
    if (!outcome.stored)
        return emit fetched(id, FetchOutcome{std::nullopt, outcome.error});
    const QString fileName = fileNameFor(url);
    const qint64 stored = now();
    const qint64 validTill = stored + m_options.stalePeriod.count();
    try {
        index().put(IndexEntry{url, fileName, outcome.size, validTill, stored});
    } catch (const FileCacheError &error) {
        QFile::remove(pathOf(fileName));
        return emit fetched(id, FetchOutcome{std::nullopt, QString::fromStdString(error.what())});
    }
    m_touches.remove(url);
    evict(url);
    emit fetched(id, FetchOutcome{infoFor(url, outcome.size, validTill), {}});
}

qint64 CacheStore::storedSize() {
    qint64 total = 0;
    for (const IndexEntry &entry : index().entries())
        total += entry.size;
    return total;
}

void CacheStore::close() {
    delete std::exchange(m_worker, nullptr); // ends its transfers
    m_fetching.clear();
    flushTouches();
    delete std::exchange(m_touchTimer, nullptr);
    m_index.reset();
}

// A file being fetched again meanwhile is written to a temporary file and renamed on this thread, so
// removing the stored one never takes the new one with it.
void CacheStore::removeEntry(const IndexEntry &entry) {
    try {
        index().remove(entry.url);
    } catch (const FileCacheError &) {
        // A read-only index still answers; the row is dropped next time.
    }
    m_touches.remove(entry.url);
    QFile::remove(pathOf(fileNameFor(entry.url)));
}

void CacheStore::removeStrayFiles(const std::optional<QSet<QString>> &known) {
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
void CacheStore::evict(const QString &keep) {
    try {
        flushTouches();
        const auto entries = index().entries();
        qint64 total = 0;
        for (const IndexEntry &entry : entries)
            total += entry.size;
        const qint64 at = now();
        index().batch([&] {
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

void CacheStore::flushTouches() {
    if (m_touches.isEmpty() || !m_index)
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
