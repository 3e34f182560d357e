// File cache look-ups against a 10 000-entry index, and the time to the first video frame of the same
// clip from the cache against from a loopback HTTP server, with their ratio.
#include "media_test_server.h"
#include "platform/cache/file_cache.h"
#include "platform/cache/file_cache_index.h"
#include "platform/media/video_controller.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>

using voqa::cache::FileCache;
using voqa::cache::FileCacheIndex;
using voqa::media::VideoController;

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
    }
};

FilledCache &filled() {
    static FilledCache instance;
    return instance;
}

void lookups(benchmark::State &state, bool hits) {
    FileCache &cache = *filled().cache;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kEntries - 1);
    std::vector<QString> urls;
    for (int i = 0; i < 1024; ++i)
        urls.push_back(hits ? urlOf(pick(random)) : QStringLiteral("https://cdn.example/missing/%1").arg(i));
    int found = 0;
    // Look-ups complete without suspending, so the whole loop runs inside one coroutine.
    auto run = [&]() -> QCoro::Task<> {
        std::size_t i = 0;
        for (auto _ : state) {
            auto result = co_await cache.lookup(urls[i++ % urls.size()]);
            found += result.has_value();
            benchmark::DoNotOptimize(result);
        }
    };
    auto task = run();
    if (found != (hits ? int(state.iterations()) : 0))
        state.SkipWithError("look-ups did not answer as expected");
}

void BM_LookupHit(benchmark::State &state) {
    lookups(state, true);
}
void BM_LookupMiss(benchmark::State &state) {
    lookups(state, false);
}

std::map<std::string, double> firstFrameMs;

// Milliseconds from creating a controller to its first frame; negative on failure.
double timeToFirstFrame(std::unique_ptr<VideoController> controller) {
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    bool failed = false;
    auto open = [&](VideoController *c) -> QCoro::Task<> {
        try {
            co_await c->initialise();
        } catch (const std::exception &) {
            failed = true;
        }
        done = true;
    };
    auto task = open(controller.get());
    while (!done && timer.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done && !failed ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

void firstFrame(benchmark::State &state, bool fromCache) {
    static voqa::test::MediaTestServer server;
    static bool served = false;
    if (!served) {
        server.putFile("clip.mp4", voqa::test::fixturePath("clip.mp4"), "video/mp4");
        served = true;
    }
    static QTemporaryDir dir;
    static FileCache cache(FileCache::Options{dir.path()});
    const QString url = server.url("clip.mp4");
    const QString local = QCoro::waitFor(cache.getSingleFile(url)).file;
    // The first pipeline of a process pays for loading the media plug-ins; keep that out of both.
    static const double warmUp = timeToFirstFrame(VideoController::file(local));
    benchmark::DoNotOptimize(warmUp);

    double total = 0;
    for (auto _ : state) {
        const double ms =
            timeToFirstFrame(fromCache ? VideoController::file(local) : VideoController::network(url));
        if (ms < 0) {
            state.SkipWithError("the video did not open");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    firstFrameMs[fromCache ? "cache" : "network"] = total / double(state.iterations());
}

void BM_FirstFrameFromCache(benchmark::State &state) {
    firstFrame(state, true);
}
void BM_FirstFrameFromLoopbackHttp(benchmark::State &state) {
    firstFrame(state, false);
}

} // namespace

BENCHMARK(BM_LookupHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupMiss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrameFromCache)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameFromLoopbackHttp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (firstFrameMs.count("cache") && firstFrameMs.count("network") && firstFrameMs["cache"] > 0)
        std::printf("first frame: cache %.1f ms, loopback HTTP %.1f ms, HTTP / cache = %.2f\n",
                    firstFrameMs["cache"], firstFrameMs["network"],
                    firstFrameMs["network"] / firstFrameMs["cache"]);
    return 0;
}
