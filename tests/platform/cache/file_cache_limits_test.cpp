// What keeps the cache from growing or lying: the size cap, the sweeps at opening, transfers cut short,
// a locked index and redirects.
#include "media_test_server.h"
#include "platform/cache/file_cache.h"
#include "platform/cache/file_cache_index.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using voqa::cache::FileCache;
using voqa::cache::FileCacheError;
using voqa::cache::FileCacheIndex;
using voqa::cache::FileInfo;
using voqa::test::MediaTestServer;

namespace {

const QString kIndexName = QStringLiteral("cache_index.sqlite");

QStringList sortedStoredFiles(const QString &directory) {
    QStringList names = QDir(directory).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString &n) { return n.startsWith(kIndexName); });
    names.sort();
    return names;
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Answers every request with fixed bytes, then closes the connection: responses no HTTP library would
// send on purpose.
class RawHttpServer {
public:
    explicit RawHttpServer(QByteArray response) : m_response(std::move(response)) {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    socket->write(m_response);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            throw std::runtime_error("cannot listen on loopback");
    }
    QString url(const QString &path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
    }

private:
    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
};

class FileCacheLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<FileCache> makeCache(qint64 maxSize = FileCache::kMaxSize) {
        FileCache::Options options;
        options.directory = dir.path();
        options.maxSize = maxSize;
        options.now = [this] { return clockMs; };
        return std::make_unique<FileCache>(options);
    }
    QString fetch(FileCache &cache, const QString &name) {
        const auto info = voqa::test::await(cache.getSingleFile(server.url(name)));
        return info ? QFileInfo(info->file).fileName() : QString();
    }
    bool cached(FileCache &cache, const QString &name) {
        return voqa::test::await(cache.lookup(server.url(name))).value().has_value();
    }
    QString fileOf(const QString &name) const { return FileCache::fileNameFor(server.url(name)); }

    QTemporaryDir dir;
    MediaTestServer server;
    qint64 clockMs = 1'000'000;
};

TEST_F(FileCacheLimits, TheLeastRecentlyUsedFilesGoFirstOnceTheCapIsPassed) {
    for (const char *name : {"a", "b", "c", "d"})
        server.put(name, {QByteArray(400, *name), "video/mp4"});
    auto cache = makeCache(1000);
    fetch(*cache, "a");
    clockMs += 10;
    fetch(*cache, "b");
    clockMs += 10;
    // A look-up counts as a use: "a" is now the most recent of the two.
    ASSERT_TRUE(cached(*cache, "a"));
    clockMs += 10;
    fetch(*cache, "c"); // 1200 bytes: "b" goes
    EXPECT_FALSE(cached(*cache, "b"));
    EXPECT_TRUE(cached(*cache, "a"));
    EXPECT_TRUE(cached(*cache, "c"));
    EXPECT_EQ(sortedStoredFiles(dir.path()), sorted({fileOf("a"), fileOf("c")}));
    EXPECT_EQ(voqa::test::await(cache->storedSize()).value(), 800);

    // Use times survive a new opening.
    cache.reset();
    cache = makeCache(1000);
    clockMs += 10;
    fetch(*cache, "d"); // "c" was looked up after "a" above
    EXPECT_FALSE(cached(*cache, "a"));
    EXPECT_TRUE(cached(*cache, "c"));
    EXPECT_TRUE(cached(*cache, "d"));
    EXPECT_EQ(sortedStoredFiles(dir.path()).size(), 2);
}

TEST_F(FileCacheLimits, AFileLargerThanTheCapIsHandedOutButDisplacesEverythingElse) {
    server.put("small", {QByteArray(100, 's'), "video/mp4"});
    server.put("huge", {QByteArray(3000, 'h'), "video/mp4"});
    auto cache = makeCache(1000);
    fetch(*cache, "small");
    clockMs += 10;
    const auto huge = voqa::test::await(cache->getSingleFile(server.url("huge"))).value();
    EXPECT_EQ(QFileInfo(huge.file).size(), 3000);
    EXPECT_FALSE(cached(*cache, "small"));
    // The next file to arrive displaces it in turn.
    clockMs += 10;
    fetch(*cache, "small");
    EXPECT_FALSE(cached(*cache, "huge"));
    EXPECT_EQ(sortedStoredFiles(dir.path()), QStringList{fileOf("small")});
}

TEST_F(FileCacheLimits, OpeningSweepsFilesTheIndexDoesNotKnowAndExpiredOnes) {
    server.put("kept", {QByteArray(50, 'k'), "video/mp4"});
    server.put("stale", {QByteArray(50, 's'), "video/mp4"});
    {
        auto cache = makeCache();
        fetch(*cache, "stale");
        clockMs += FileCache::Options{}.stalePeriod.count() / 2;
        fetch(*cache, "kept");
    }
    const QString orphan = FileCache::fileNameFor("http://old.example/orphan.mp4");
    const QString foreign = QStringLiteral("notes.txt"); // a fresh file that is not ours by name
    writeFile(dir.path() + "/" + orphan, "left by a lost index");
    writeFile(dir.path() + "/" + foreign, "x");

    struct Case {
        const char *name;
        qint64 advanceMs;
        QStringList expected;
    };
    // The stale file's time runs out first; the fresh non-cache file is left to its owner.
    const std::vector<Case> cases = {
        {"before expiry", 0, QStringList({fileOf("kept"), fileOf("stale"), foreign})},
        {"after the first expiry", FileCache::Options{}.stalePeriod.count() / 2 + 1,
         QStringList({fileOf("kept"), foreign})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clockMs += c.advanceMs;
        auto cache = makeCache();
        // The sweep runs before anything asked of the cache after it opened.
        EXPECT_TRUE(cached(*cache, "kept"));
        EXPECT_EQ(sortedStoredFiles(dir.path()), sorted(c.expected));
    }
}

TEST_F(FileCacheLimits, ADeletedOrEmptiedIndexTakesItsFilesAlong) {
    server.put("clip", {QByteArray(50, 'c'), "video/mp4"});
    struct Case {
        const char *name;
        std::function<void(const QString &indexPath)> damage;
    };
    const std::vector<Case> cases = {
        {"deleted",
         [](const QString &path) {
             for (const char *suffix : {"", "-wal", "-shm"})
                 QFile::remove(path + suffix);
         }},
        {"emptied",
         [](const QString &path) {
             FileCacheIndex index(path);
             for (const auto &entry : index.entries())
                 index.remove(entry.url);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto cache = makeCache();
            fetch(*cache, "clip");
            ASSERT_EQ(sortedStoredFiles(dir.path()), QStringList{fileOf("clip")});
        }
        c.damage(dir.path() + "/" + kIndexName);
        auto cache = makeCache();
        EXPECT_FALSE(cached(*cache, "clip"));
        EXPECT_TRUE(sortedStoredFiles(dir.path()).isEmpty());
    }
}

TEST_F(FileCacheLimits, ExpiredFilesGoWhenAnyDownloadIsStored) {
    server.put("old", {QByteArray(50, 'o'), "video/mp4"});
    server.put("new", {QByteArray(50, 'n'), "video/mp4"});
    auto cache = makeCache();
    fetch(*cache, "old");
    clockMs += FileCache::Options{}.stalePeriod.count() + 1;
    fetch(*cache, "new");
    // "old" was never looked up again, yet its file is gone.
    EXPECT_EQ(sortedStoredFiles(dir.path()), QStringList{fileOf("new")});
}

TEST_F(FileCacheLimits, BodiesCutByAClosedConnectionAreNeverStored) {
    const QByteArray body = QByteArray("frame ").repeated(2000);
    const QByteArray deflated = qCompress(body).mid(4); // a bare zlib stream: HTTP "deflate"
    const QByteArray chunked =
        "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char *name;
        QByteArray response;
        bool stored;
    };
    const std::vector<Case> cases = {
        // Chunked bodies cut by a close are left out: whether the transport reports that cut depends on
        // how the close and the last bytes arrive together, so the cache cannot be held to it here.
        {"chunks, whole", chunked + "a\r\n" + body.left(10) + "\r\n0\r\n\r\n", true},
        {"compressed without a length, cut",
         "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Encoding: deflate\r\nConnection: "
         "close\r\n\r\n" +
             deflated.left(deflated.size() / 2),
         false},
        {"compressed with a length, cut",
         "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Encoding: deflate\r\nContent-Length: " +
             QByteArray::number(deflated.size()) + "\r\n\r\n" + deflated.left(deflated.size() / 2),
         false},
        // Identity was asked for: a compressed body cannot be checked, so it is not kept either.
        {"compressed though not asked for",
         "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Encoding: deflate\r\nConnection: "
         "close\r\n\r\n" +
             deflated,
         false},
        // Without a length or chunks the close is the end: nothing can tell it from a cut.
        {"plain without a length",
         "HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nConnection: close\r\n\r\n" + body, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpServer raw(c.response);
        QTemporaryDir caseDir;
        FileCache cache(FileCache::Options{caseDir.path()});
        const QString url = raw.url("clip");
        std::optional<FileInfo> info;
        try {
            info = voqa::test::await(cache.getSingleFile(url));
            ASSERT_TRUE(info.has_value());
        } catch (const FileCacheError &) {
        }
        EXPECT_EQ(info.has_value(), c.stored);
        EXPECT_EQ(voqa::test::await(cache.lookup(url)).value().has_value(), c.stored);
        EXPECT_EQ(sortedStoredFiles(caseDir.path()).size(), c.stored ? 1 : 0);
    }
}

// Another connection holds the index's write lock throughout: readers still answer, and a store gives up
// with an error of the index rather than waiting for the lock to go (the wait would outlast the await).
TEST_F(FileCacheLimits, ALockedIndexFailsAStoreButNotALookup) {
    server.put("clip", {QByteArray(50, 'c'), "video/mp4"});
    auto cache = makeCache();
    fetch(*cache, "clip");
    server.put("other", {QByteArray(50, 'o'), "video/mp4"});

    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "locker");
    db.setDatabaseName(dir.path() + "/" + kIndexName);
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec("BEGIN EXCLUSIVE"));

    const bool found = cached(*cache, "clip");
    std::string failure;
    try {
        voqa::test::awaitResult(cache->getSingleFile(server.url("other")));
    } catch (const FileCacheError &e) {
        failure = e.what();
    }
    QSqlQuery(db).exec("ROLLBACK");
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("locker");

    EXPECT_TRUE(found);
    EXPECT_NE(failure.find("index"), std::string::npos) << failure;
    EXPECT_FALSE(cached(*cache, "other"));
}

TEST_F(FileCacheLimits, RedirectsAreFollowedButNeverToALessSafeScheme) {
    server.put("clip", {QByteArray(50, 'c'), "video/mp4"});
    auto respond = [](const QByteArray &location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    struct Case {
        const char *name;
        QByteArray location;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"to another http origin", server.url("clip").toUtf8(), true},
        {"to a local file", "file:///etc/hostname", false},
        {"to another scheme", "ftp://127.0.0.1/clip", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RawHttpServer redirecting(respond(c.location));
        QTemporaryDir caseDir;
        FileCache cache(FileCache::Options{caseDir.path()});
        const QString url = redirecting.url("start");
        std::optional<FileInfo> info;
        try {
            info = voqa::test::await(cache.getSingleFile(url));
        } catch (const FileCacheError &) {
        }
        ASSERT_EQ(info.has_value(), c.stored);
        if (info) {
            // Stored under the address asked for, with the target's bytes.
            EXPECT_EQ(info->originalUrl, url);
            EXPECT_EQ(QFileInfo(info->file).size(), 50);
        }
    }
}

} // namespace
