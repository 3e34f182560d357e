// Time to the first video frame in a QVideoSink: a cached clip as the players reach it (the cache's
// look-up, then a controller of the file), the same file by a plain QMediaPlayer, and the same clip over
// a slow link by our controller.
#include "bench_runs.h"
#include "media_test_server.h"
#include "platform/cache/file_cache.h"
#include "platform/media/video_controller.h"
#include "sections.h"
#include "throttled_link.h"
#include "voqa_components/common_widgets/video_player/cached_video_controller.h"
#include "voqa_components/common_widgets/video_player/video_player_service.h"

#include <QAudioOutput>
#include <QCoro/QCoroTask>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoSink>
#include <cstdio>
#include <functional>

using voqa::media::VideoController;

namespace voqa::bench {

namespace {

constexpr int kFrameRounds = 15;

// Milliseconds from the call to the first valid frame in sink; negative when none came.
double untilFirstFrame(QVideoSink &sink, const QElapsedTimer &since) {
    double at = -1;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&](const QVideoFrame &frame) {
        if (at < 0 && frame.isValid())
            at = double(since.nsecsElapsed()) / 1e6;
    });
    spinUntil([&] { return at >= 0; });
    return at;
}

double plainPlayer(const QString &path) {
    QElapsedTimer since;
    since.start();
    QMediaPlayer player;
    QAudioOutput output;
    QVideoSink sink;
    player.setAudioOutput(&output);
    player.setVideoSink(&sink);
    player.setLoops(QMediaPlayer::Infinite);
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
    return untilFirstFrame(sink, since);
}

// As the file-stack player starts its controller: looping, opening not awaited, playing at once. `make`
// runs inside the timed part.
double controller(const std::function<std::unique_ptr<VideoController>()> &make) {
    QElapsedTimer since;
    since.start();
    auto video = make();
    QVideoSink sink;
    video->attachVideoSink(&sink);
    video->setLooping(true);
    auto opening = [](VideoController *v) -> QCoro::Task<> {
        try {
            co_await v->initialise();
        } catch (const std::exception &) {
        }
    }(video.get());
    video->play();
    const double ms = untilFirstFrame(sink, since);
    return ms >= 0 && spinUntil([&] { return video->isInitialised(); }) ? ms : -1;
}

} // namespace

void benchFirstFrame() {
    test::MediaServerThread server;
    const QString clipPath = test::fixturePath("clip.mp4");
    server.put("clip.mp4", {test::fixture("clip.mp4"), "video/mp4"});
    const quint16 serverPort = quint16(QUrl(server.url("clip.mp4")).port());
    ThrottledLink link(serverPort, 20'000'000, 40);
    const QString linkUrl = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(link.port());

    QTemporaryDir dir;
    cache::FileCache cache(cache::FileCache::Options{dir.path()});
    const QString cached = QCoro::waitFor(cache.getSingleFile(server.url("clip.mp4"))).file;

    // The first pipeline of a process loads the media plug-ins; keep that out of every figure.
    plainPlayer(clipPath);
    std::map<std::string, int> failures;
    // The players' own road: the module's look-up in the cache, then a controller of what it found.
    const QString clipUrl = server.url("clip.mp4");
    auto cachedRoad = [&] {
        const auto found = QCoro::waitFor(cache.lookup(clipUrl));
        return cachedVideoController(cache, found ? found->file : QString(), clipUrl, kVideoPlayerOptions);
    };
    auto figures = alternate(
        kFrameRounds,
        {{"cached", [&] { return controller(cachedRoad); }},
         {"plain", [&] { return plainPlayer(cached); }},
         {"link",
          [&] {
              return controller([&] { return VideoController::network(linkUrl, kVideoPlayerOptions); });
          }}},
        &failures);
    const double c = median(figures["cached"]), p = median(figures["plain"]), l = median(figures["link"]);
    std::printf("first frame, medians of %d alternating runs:\n"
                "  cached clip, look-up and player  %7.1f ms\n"
                "  same file, plain QMediaPlayer    %7.1f ms   cached / plain = %.2f\n"
                "  20 Mbit/s 40 ms link, controller %7.1f ms   cached / link  = %.2f\n",
                kFrameRounds, c, p, p > 0 ? c / p : 0, l, l > 0 ? c / l : 0);
    for (const auto &[name, count] : failures)
        std::printf("  %s: %d runs failed\n", name.c_str(), count);
}

} // namespace voqa::bench
