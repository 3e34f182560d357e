// File cache look-ups (asked on the UI thread, answered from the cache's) against a 10 000-entry index (also
// while another connection holds its write lock), the first video frame of a cached clip against a plain
// player and a slow link (first_frame.cpp), and the UI thread's longest gap during cache misses against Qt's
// own Image (ui_thread_gaps.cpp).
#include "bench_runs.h"
#include "platform/cache/file_cache.h"
#include "platform/cache/file_cache_index.h"
#include "sections.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>

Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)

using voqa::cache::FileCache;
using voqa::cache::FileCacheIndex;

namespace {

constexpr int kEntries = 10000;

QString urlOf(int i) {
    return QStringLiteral("https://cdn.example/videos/%1/clip.mp4?v=3").arg(i);
}

// A cache directory holding kEntries one-kilobyte files and their rows.
struct FilledCache {
    QTemporaryDir dir;
    std::unique_ptr<FileCache> cache;

    FilledCache() {
        const QByteArray body(1024, 'x');
        const qint64 validTill = QDateTime::currentMSecsSinceEpoch() + 3600 * 1000;
        {
            FileCacheIndex index(dir.path() + "/cache_index.sqlite");
            index.batch([&] {
                for (int i = 0; i < kEntries; ++i) {
                    const QString name = FileCache::fileNameFor(urlOf(i));
                    QFile file(dir.path() + "/" + name);
                    if (file.open(QIODevice::WriteOnly))
                        file.write(body);
                    index.put({urlOf(i), name, body.size(), validTill});
                }
            });
        }
        cache = std::make_unique<FileCache>(FileCache::Options{dir.path()});
        // The sweep at opening goes before anything asked after it: it is not a look-up's to pay.
        QCoro::waitFor(cache->lookup(urlOf(0)));
    }
};

// Closed before the application goes (main resets it): the cache's thread needs a running application.
std::unique_ptr<FilledCache> &filledHolder() {
    static std::unique_ptr<FilledCache> instance;
    return instance;
}

FilledCache &filled() {
    auto &holder = filledHolder();
    if (!holder)
        holder = std::make_unique<FilledCache>();
    return *holder;
}

void lookups(benchmark::State &state, bool hits) {
    FileCache &cache = *filled().cache;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kEntries - 1);
    std::vector<QString> urls;
    for (int i = 0; i < 1024; ++i)
        urls.push_back(hits ? urlOf(pick(random)) : QStringLiteral("https://cdn.example/missing/%1").arg(i));
    int found = 0;
    // A look-up is answered from the cache's thread: each is awaited as a page awaits it.
    std::size_t i = 0;
    for (auto _ : state) {
        auto result = QCoro::waitFor(cache.lookup(urls[i++ % urls.size()]));
        found += result.has_value();
        benchmark::DoNotOptimize(result);
    }
    if (found != (hits ? int(state.iterations()) : 0))
        state.SkipWithError("look-ups did not answer as expected");
}

void BM_LookupHit(benchmark::State &state) {
    lookups(state, true);
}
void BM_LookupMiss(benchmark::State &state) {
    lookups(state, false);
}

// Look-ups while another connection holds the index's write lock, against look-ups without, alternating.
void lockedLookups() {
    FileCache &cache = *filled().cache;
    const QString url = urlOf(42);
    auto lookupMs = [&] {
        QElapsedTimer timer;
        timer.start();
        const bool found = QCoro::waitFor(cache.lookup(url)).has_value();
        return found ? double(timer.nsecsElapsed()) / 1e6 : -1.0;
    };
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "locker");
    db.setDatabaseName(filled().dir.path() + "/cache_index.sqlite");
    db.open();
    std::vector<double> locked, free;
    for (int i = 0; i < 200; ++i) {
        const bool lockFirst = i % 2 == 0;
        for (const bool lock : {lockFirst, !lockFirst}) {
            if (lock)
                QSqlQuery(db).exec("BEGIN EXCLUSIVE");
            (lock ? locked : free).push_back(lookupMs());
            if (lock)
                QSqlQuery(db).exec("ROLLBACK");
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("locker");
    const double l = voqa::bench::median(locked), f = voqa::bench::median(free);
    std::printf("look-up, medians of 200 alternating runs: index locked %.3f ms, free %.3f ms, "
                "locked / free = %.2f\n",
                l, f, f > 0 ? l / f : 0);
}

} // namespace

BENCHMARK(BM_LookupHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupMiss)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");
    QGuiApplication app(argc, argv);
    // --only lookups|frame|gaps: one part.
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf("--only");
    const QString only = at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    if (only.isEmpty() || only == "lookups") {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        lockedLookups();
        filledHolder().reset();
    }
    if (only.isEmpty() || only == "frame")
        voqa::bench::benchFirstFrame();
    if (only.isEmpty() || only == "gaps")
        voqa::bench::benchUiThreadGaps();
    return 0;
}
