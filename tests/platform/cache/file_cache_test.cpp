#include "media_test_server.h"
#include "platform/cache/file_cache.h"
#include "platform/cache/file_cache_index.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using voqa::cache::FileCache;
using voqa::cache::FileCacheError;
using voqa::cache::FileInfo;
using voqa::test::MediaTestServer;

namespace {

const QByteArray kBody = QByteArray("video bytes ").repeated(5000); // 60 kB

// Files in the cache directory besides the index.
QStringList storedFiles(const QString &directory) {
    QStringList names = QDir(directory).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString &n) { return n.startsWith(QLatin1String("cache_index.sqlite")); });
    return names;
}

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expects the task to fail with FileCacheError and returns its message.
template <typename T> std::string failureOf(QCoro::Task<T> task) {
    try {
        voqa::test::awaitResult(std::move(task));
    } catch (const FileCacheError &e) {
        return e.what();
    }
    ADD_FAILURE() << "expected a FileCacheError";
    return {};
}

class FileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server.put("clip", {kBody, "video/mp4"});
    }
    std::unique_ptr<FileCache> makeCache(FileCache::Options options = {}) {
        if (options.directory.isEmpty())
            options.directory = dir.path() + "/cache";
        return std::make_unique<FileCache>(options);
    }

    QTemporaryDir dir;
    MediaTestServer server;
};

TEST_F(FileCacheTest, DownloadsOnceThenServesTheStoredFile) {
    auto cache = makeCache();
    const QString url = server.url("clip");

    EXPECT_EQ(voqa::test::await(cache->lookup(url)).value(), std::nullopt);
    const FileInfo first = voqa::test::await(cache->getSingleFile(url)).value();
    EXPECT_EQ(first.originalUrl, url);
    EXPECT_EQ(first.size, kBody.size());
    EXPECT_EQ(first.file, cache->directory() + "/" + FileCache::fileNameFor(url));
    EXPECT_EQ(contentOf(first.file), kBody);
    EXPECT_GT(first.validTill, QDateTime::currentDateTimeUtc());

    const FileInfo again = voqa::test::await(cache->getSingleFile(url)).value();
    const auto looked = voqa::test::await(cache->lookup(url)).value();
    EXPECT_EQ(again, first);
    EXPECT_EQ(looked, first);
    EXPECT_EQ(server.requests("clip"), 1);

    // A new cache over the same directory finds it too.
    cache.reset();
    auto reopened = makeCache();
    EXPECT_EQ(voqa::test::await(reopened->lookup(url)).value(), first);
}

TEST_F(FileCacheTest, MissStartsABackgroundDownloadThatALaterLookupFinds) {
    server.put("slow", {kBody, "video/mp4", 200, std::nullopt, 8000, 5});
    auto cache = makeCache();
    const QString url = server.url("slow");

    EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
    cache->startDownload(url);
    EXPECT_TRUE(cache->isDownloading(url));
    EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cache->isDownloading(url); }, 10000));
    const auto found = voqa::test::await(cache->lookup(url)).value();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(contentOf(found->file), kBody);
}

// The UI thread stays busy (it never returns to its event loop) while a slow download streams: the body
// still reaches the disk, complete and under its final name, and its row reaches the index, so neither the
// transfer nor the index waits for that thread. Only answering the caller is left for it.
TEST_F(FileCacheTest, ADownloadIsReadAndStoredWhileTheUiThreadIsBusy) {
    voqa::test::MediaServerThread remote;
    const QByteArray body = QByteArray("large video bytes ").repeated(60000); // about 1 MB
    remote.put("large", {body, "video/mp4", 200, std::nullopt, 64 * 1024, 2});
    auto cache = makeCache();
    const QString url = remote.url("large");
    const QString finalPath = cache->directory() + "/" + FileCache::fileNameFor(url);

    std::optional<FileInfo> result;
    auto fetch = [&]() -> QCoro::Task<> { result = co_await cache->getSingleFile(url); };
    auto running = fetch();
    // Polled with sleeps on purpose: running the event loop here would hand the UI thread back. The index
    // is read through a connection of this test's own.
    voqa::cache::FileCacheIndex index(cache->directory() + "/cache_index.sqlite");
    auto rowOf = [&] {
        try {
            return index.find(url);
        } catch (const FileCacheError &) {
            return std::optional<voqa::cache::IndexEntry>(); // the store holds the lock this moment
        }
    };
    QDeadlineTimer deadline(std::chrono::seconds(20));
    while (!rowOf() && !deadline.hasExpired())
        QThread::msleep(5);
    const auto row = rowOf();
    ASSERT_TRUE(row) << "the row waited for the UI thread";
    EXPECT_EQ(row->size, body.size());
    EXPECT_EQ(contentOf(finalPath), body);
    EXPECT_FALSE(result.has_value()) << "the caller hears of it on the UI thread only";

    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(result->file, finalPath);
    EXPECT_EQ(result->size, body.size());
    EXPECT_EQ(voqa::test::await(cache->lookup(url)).value(), result);
    EXPECT_EQ(remote.requests("large"), 1);
}

// Whatever was asked before the cache closes is answered: with its result, or with the cache's end.
TEST_F(FileCacheTest, CallersWaitingAsTheCacheClosesAreAnswered) {
    auto cache = makeCache();
    const QString url = server.url("clip");
    ASSERT_TRUE(voqa::test::await(cache->getSingleFile(url)));
    std::optional<std::string> lookedUp, got;
    auto ask = [](auto task, std::optional<std::string> &outcome) -> QCoro::Task<> {
        try {
            co_await std::move(task);
            outcome = "answered";
        } catch (const FileCacheError &e) {
            outcome = e.what();
        }
    };
    auto lookup = ask(cache->lookup(url), lookedUp);
    auto fetch = ask(cache->getSingleFile(server.url("never-asked")), got);
    cache.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookedUp && got; }, 5000)) << "a caller was left waiting";
    EXPECT_EQ(*lookedUp, "answered");
    EXPECT_NE(got->find("cancelled"), std::string::npos) << *got;
}

TEST_F(FileCacheTest, ConcurrentRequestsShareOneDownload) {
    server.put("slow", {kBody, "video/mp4", 200, std::nullopt, 4000, 5});
    auto cache = makeCache();
    const QString url = server.url("slow");

    std::vector<FileInfo> results;
    int failures = 0;
    auto collect = [&](QCoro::Task<FileInfo> task) -> QCoro::Task<> {
        try {
            results.push_back(co_await std::move(task));
        } catch (...) {
            ++failures;
        }
    };
    auto a = collect(cache->getSingleFile(url));
    auto b = collect(cache->getSingleFile(url));
    cache->startDownload(url);
    // Two more while the body is already arriving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.bytesStreamed("slow") >= 8000; }, 5000));
    ASSERT_TRUE(cache->isDownloading(url));
    auto c = collect(cache->downloadFile(url));
    auto d = collect(cache->getSingleFile(url));

    ASSERT_TRUE(QTest::qWaitFor([&] { return results.size() + failures == 4; }, 10000));
    EXPECT_EQ(failures, 0);
    for (const auto &r : results)
        EXPECT_EQ(r, results.front());
    EXPECT_EQ(server.requests("slow"), 1);
    EXPECT_EQ(contentOf(results.front().file), kBody);
}

TEST_F(FileCacheTest, DownloadFileFetchesAgainAndReplacesTheStoredCopy) {
    auto cache = makeCache();
    const QString url = server.url("clip");
    ASSERT_TRUE(voqa::test::await(cache->getSingleFile(url)));
    server.put("clip", {"new content", "video/mp4"});

    const FileInfo fresh = voqa::test::await(cache->downloadFile(url)).value();
    EXPECT_EQ(server.requests("clip"), 2);
    EXPECT_EQ(contentOf(fresh.file), "new content");
    EXPECT_EQ(voqa::test::await(cache->lookup(url)).value()->size, QByteArray("new content").size());
}

TEST_F(FileCacheTest, APartialDownloadIsNeverServed) {
    server.put("slow", {kBody, "video/mp4", 200, std::nullopt, 2000, 10});
    auto cache = makeCache();
    const QString url = server.url("slow");
    const QString finalPath = cache->directory() + "/" + FileCache::fileNameFor(url);
    cache->startDownload(url);

    // Half of the body has been sent; nothing of it is visible under the final name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.bytesStreamed("slow") >= kBody.size() / 2; }, 5000));
    ASSERT_TRUE(cache->isDownloading(url));
    EXPECT_FALSE(QFile::exists(finalPath));
    EXPECT_TRUE(storedFiles(cache->directory()).isEmpty());
    EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !cache->isDownloading(url); }, 10000));
    EXPECT_EQ(storedFiles(cache->directory()), QStringList{FileCache::fileNameFor(url)});
    EXPECT_EQ(contentOf(finalPath), kBody);
}

TEST_F(FileCacheTest, ALookupWhoseFileWentMissingOrChangedIsAMiss) {
    struct Case {
        const char *name;
        std::function<void(const QString &path)> damage;
    };
    const std::vector<Case> cases = {
        {"deleted", [](const QString &path) { QFile::remove(path); }},
        {"shortened",
         [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(10);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        auto cache = makeCache({caseDir.path()});
        const QString url = server.url("clip");
        const FileInfo info = voqa::test::await(cache->getSingleFile(url)).value();
        c.damage(info.file);

        EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
        // The row is gone: the index no longer lists it.
        voqa::cache::FileCacheIndex index(caseDir.path() + "/cache_index.sqlite");
        EXPECT_FALSE(index.find(url).has_value());
        // And getting it downloads it again.
        const int before = server.requests("clip");
        EXPECT_EQ(contentOf(voqa::test::await(cache->getSingleFile(url)).value().file), kBody);
        EXPECT_EQ(server.requests("clip"), before + 1);
    }
}

TEST_F(FileCacheTest, AnExpiredEntryIsAMissAndItsFileIsRemoved) {
    auto cache = makeCache({QString(), std::chrono::milliseconds(0)});
    const QString url = server.url("clip");
    const FileInfo info = voqa::test::await(cache->getSingleFile(url)).value();
    EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
    EXPECT_FALSE(QFile::exists(info.file));
}

TEST_F(FileCacheTest, FailedDownloadsLeaveNothingBehind) {
    server.put("missing", {"", "text/plain", 404});
    server.put("broken", {"", "text/plain", 500});
    server.put("forbidden", {"", "text/plain", 403});
    server.put("cut", {kBody.left(1000), "video/mp4", 200, qint64(kBody.size())});
    struct Case {
        QString name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"missing", "HTTP status 404"},
        {"broken", "HTTP status 500"},
        {"forbidden", "HTTP status 403"},
        {"cut", ""}, // cut short, reported by the transfer or by the length check
    };
    auto cache = makeCache();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString url = server.url(c.name);
        const std::string message = failureOf(cache->getSingleFile(url));
        EXPECT_NE(message.find(url.toStdString()), std::string::npos) << message;
        if (!c.expected.empty()) {
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
        EXPECT_TRUE(storedFiles(cache->directory()).isEmpty());
        EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
        EXPECT_FALSE(cache->isDownloading(url));
    }
}

TEST_F(FileCacheTest, AnUnreachableHostFailsCleanly) {
    auto cache = makeCache();
    // Nothing listens on port 1 of loopback; a name that cannot resolve fails the same way.
    for (const QString &url :
         {QStringLiteral("http://127.0.0.1:1/clip"), QStringLiteral("http://no-such-host.invalid/clip")}) {
        SCOPED_TRACE(url.toStdString());
        const std::string message = failureOf(cache->getSingleFile(url));
        EXPECT_NE(message.find("failed"), std::string::npos) << message;
        EXPECT_TRUE(storedFiles(cache->directory()).isEmpty());
    }
}

TEST_F(FileCacheTest, BadUrlsAreRefusedWithoutTouchingTheDisk) {
    auto cache = makeCache();
    for (const QString &url : {QString(), QStringLiteral("not a url"), QStringLiteral("/relative/clip.mp4"),
                               QStringLiteral("ftp://127.0.0.1/clip"), QStringLiteral("file:///etc/passwd"),
                               QStringLiteral("http://"), QStringLiteral("http://exa mple.com/x")}) {
        SCOPED_TRACE(url.toStdString());
        const std::string message = failureOf(cache->getSingleFile(url));
        EXPECT_NE(message.find("not an http or https URL"), std::string::npos) << message;
        EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
    }
    EXPECT_TRUE(storedFiles(cache->directory()).isEmpty());
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(FileCacheTest, UrlsWithTraversalOrOddCharactersStayInsideTheCache) {
    auto cache = makeCache();
    ASSERT_FALSE(voqa::test::await(cache->lookup(server.url("clip"))).value()); // opened
    const QString parentBefore =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(',');
    for (const QString &query :
         {QStringLiteral("clip?name=../../escape"), QStringLiteral("clip?x=%2F..%2F..%2Fescape"),
          QStringLiteral("clip?q=a%20b;c|d*e\"f'g<h>&i=\\..\\j"), QStringLiteral("clip?n=%00%0Anull")}) {
        SCOPED_TRACE(query.toStdString());
        const QString url = server.url(query);
        const FileInfo info = voqa::test::await(cache->getSingleFile(url)).value();
        EXPECT_EQ(QFileInfo(info.file).absolutePath(), QFileInfo(cache->directory()).absoluteFilePath());
        EXPECT_EQ(QFileInfo(info.file).fileName(), FileCache::fileNameFor(url));
        EXPECT_EQ(voqa::test::await(cache->lookup(url)).value(), info);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(','), parentBefore);
    EXPECT_EQ(storedFiles(cache->directory()).size(), 4);
}

TEST_F(FileCacheTest, ADamagedIndexIsRebuiltEmpty) {
    auto writeIndex = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // A real index cut in half, text that is no database, and a database of somebody else's shape.
    QByteArray realIndex;
    {
        QTemporaryDir source;
        {
            voqa::cache::FileCacheIndex index(source.path() + "/cache_index.sqlite");
            index.batch([&] {
                for (int i = 0; i < 200; ++i)
                    index.put({QStringLiteral("http://x/%1").arg(i), "f", 1, 1});
            });
        }
        realIndex = contentOf(source.path() + "/cache_index.sqlite");
    }
    QByteArray foreign;
    {
        QTemporaryDir source;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(source.path() + "/db");
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec("CREATE TABLE cache_files (id INTEGER, blob TEXT)");
            QSqlQuery(db).exec("INSERT INTO cache_files VALUES (1, 'x')");
            db.close();
        }
        QSqlDatabase::removeDatabase("foreign");
        foreign = contentOf(source.path() + "/db");
    }
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"half an index", realIndex.left(realIndex.size() / 2)},
        {"plain text", QByteArray("this is not a database at all ").repeated(100)},
        {"another shape", foreign},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir caseDir;
        writeIndex(caseDir.path() + "/cache_index.sqlite", bytes);
        writeIndex(caseDir.path() + "/" + FileCache::fileNameFor("http://old/orphan"), "orphan");

        auto cache = makeCache({caseDir.path()});
        const QString url = server.url("clip");
        EXPECT_FALSE(voqa::test::await(cache->lookup(url)).value().has_value());
        EXPECT_FALSE(voqa::test::await(cache->lookup("http://x/1")).value().has_value());
        EXPECT_TRUE(storedFiles(caseDir.path()).isEmpty()) << "files of the lost index are removed";
        EXPECT_EQ(contentOf(voqa::test::await(cache->getSingleFile(url)).value().file), kBody);
        EXPECT_TRUE(voqa::test::await(cache->lookup(url)).value().has_value());
    }
}

TEST_F(FileCacheTest, AnUnwritableDirectoryFailsClearly) {
    // A path below a regular file can never be created, not even by the superuser.
    const QString blocker = dir.path() + "/plain-file";
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto cache = makeCache({blocker + "/cache"});
    const QString url = server.url("clip");
    EXPECT_THROW(voqa::test::await(cache->lookup(url)), FileCacheError);
    const std::string message = failureOf(cache->getSingleFile(url));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(server.requests("clip"), 0);
}

TEST_F(FileCacheTest, AReadOnlyDirectoryStillAnswersLookupsButStoresNothing) {
    auto cache = makeCache();
    const QString stored = server.url("clip");
    ASSERT_TRUE(voqa::test::await(cache->getSingleFile(stored)));
    server.put("other", {"other bytes", "video/mp4"});

    QFile::setPermissions(cache->directory(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(cache->directory() + "/probe");
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(cache->directory(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    const QStringList before = storedFiles(cache->directory());
    EXPECT_TRUE(voqa::test::await(cache->lookup(stored)).value().has_value());
    const std::string message = failureOf(cache->getSingleFile(server.url("other")));
    EXPECT_NE(message.find("Cannot store"), std::string::npos) << message;
    EXPECT_EQ(storedFiles(cache->directory()), before);
    QFile::setPermissions(cache->directory(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(FileCacheTest, ClosingTheCacheEndsItsDownloadsAndRemovesTheirTemporaryFiles) {
    server.put("slow", {kBody, "video/mp4", 200, std::nullopt, 1000, 20});
    auto cache = makeCache();
    const QString directory = cache->directory();
    std::optional<std::string> failure;
    auto waiter = [&](QCoro::Task<FileInfo> task) -> QCoro::Task<> {
        try {
            co_await std::move(task);
            failure = "";
        } catch (const FileCacheError &e) {
            failure = e.what();
        }
    };
    auto running = waiter(cache->getSingleFile(server.url("slow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.bytesStreamed("slow") >= 5000; }, 5000));
    cache.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure.has_value(); }, 5000));
    EXPECT_NE(failure->find("cancelled"), std::string::npos) << *failure;
    EXPECT_TRUE(storedFiles(directory).isEmpty());
}

TEST_F(FileCacheTest, TheDefaultInstanceCanBeReplaced) {
    QStandardPaths::setTestModeEnabled(true);
    auto cache = makeCache();
    FileCache::setDefaultInstance(cache.get());
    EXPECT_EQ(&FileCache::defaultInstance(), cache.get());
    FileCache::setDefaultInstance(nullptr);
    EXPECT_NE(&FileCache::defaultInstance(), cache.get());
    EXPECT_EQ(FileCache::defaultInstance().directory(), FileCache::defaultDirectory());
    EXPECT_TRUE(FileCache::defaultDirectory().endsWith("/voqa_media"));
}

} // namespace
