/*
 * Tests VideoController on a bundled 2 s clip opened from disk and from a local MediaTestServer:
 * opening, seeking, looping, play requests made before or during loading, failures and time-outs,
 * application hide and show, several video sinks, and playing beside AudioPlaylistPlayer. Most
 * tests loop over sources or cases under SCOPED_TRACE and poll with QTest::qWaitFor, which runs
 * the event loop so that media events arrive while waiting. MediaWatch observes the underlying
 * QMediaPlayer to check that it is never set going while still loading and that it is let go only
 * after its load has settled.
 */
#include "media_test_server.h"
#include "media_watch.h"
#include "platform/media/audio_playlist_player.h"
#include "platform/media/video_controller.h"
#include "platform/system/app_lifecycle.h"
#include "test_support.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>
#include <algorithm>
#include <gtest/gtest.h>

using voqa::media::VideoController;
using voqa::media::VideoError;

namespace {

// Upper bound for each wait; polls end as soon as their condition holds, so it only matters when
// something hangs.
constexpr int kWaitMs = 15000;
// The fixture: 2 s of 192x108 at 25 frames per second, with a sound track.
constexpr qint64 kClipMs = 2000;

class VideoControllerTest : public ::testing::Test {
protected:
    // Registers the clip so that network controllers can fetch it; server.requests later counts
    // those fetches.
    void SetUp() override { server.putFile("clip.mp4", voqa::test::fixturePath("clip.mp4"), "video/mp4"); }

    // The same clip from a file and from the loopback server.
    std::vector<std::pair<std::string, std::unique_ptr<VideoController>>> bothSources() {
        std::vector<std::pair<std::string, std::unique_ptr<VideoController>>> v;
        v.emplace_back("file", VideoController::file(voqa::test::fixturePath("clip.mp4")));
        v.emplace_back("network", VideoController::network(server.url("clip.mp4")));
        return v;
    }

    // An ASSERT inside a helper only returns from the helper, so a failed await marks the test
    // failed while the caller carries on.
    static void initialise(VideoController &controller) {
        ASSERT_TRUE(voqa::test::await(controller.initialise(), std::chrono::milliseconds(kWaitMs)));
    }

    voqa::test::MediaTestServer server;
};

TEST_F(VideoControllerTest, InitialisesPausedOnTheFirstFrame) {
    for (auto &[name, controller] : bothSources()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(controller->isInitialised());
        // Before anything is opened the aspect ratio is 1.0, a neutral value for views that lay
        // out early.
        EXPECT_DOUBLE_EQ(controller->aspectRatio(), 1.0);
        initialise(*controller);
        EXPECT_TRUE(controller->isInitialised());
        EXPECT_FALSE(controller->isPlaying());
        EXPECT_EQ(controller->size(), QSize(192, 108));
        EXPECT_NEAR(controller->aspectRatio(), 192.0 / 108.0, 1e-9);
        // Duration may differ from the nominal 2000 ms by up to 100 ms.
        EXPECT_NEAR(double(controller->duration()), double(kClipMs), 100.0);
        EXPECT_TRUE(controller->currentFrame().isValid());
        // QVideoFrame::startTime is in microseconds; 0 means the controller shows the first frame
        // while paused.
        EXPECT_EQ(controller->currentFrame().startTime(), 0);
        // A second call after success returns at once.
        initialise(*controller);
    }
}

TEST_F(VideoControllerTest, SeekingWhilePausedShowsThatFrame) {
    for (auto &[name, controller] : bothSources()) {
        SCOPED_TRACE(name);
        initialise(*controller);
        // The targets go forward and then back, so a backward seek while paused is covered as
        // well.
        for (qint64 target : {1500, 400, 1000}) {
            SCOPED_TRACE(target);
            controller->seekTo(target);
            // Microseconds are divided down to milliseconds, and 40 ms is one frame at 25 frames
            // per second.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return std::abs(controller->currentFrame().startTime() / 1000 - target) <= 40; },
                kWaitMs));
            EXPECT_FALSE(controller->isPlaying());
        }
    }
}

TEST_F(VideoControllerTest, LoopsAndStopsAtTheEndWithoutLooping) {
    for (auto &[name, controller] : bothSources()) {
        SCOPED_TRACE(name);
        initialise(*controller);
        controller->setLooping(true);
        controller->setVolume(0);
        qint64 latest = 0;
        bool wrapped = false;
        // A frame more than 500 ms before the previous one, e.g. 40 after 1960, can only come from
        // going back to the start.
        QObject::connect(controller.get(), &VideoController::frameShown, [&](qint64 startUs) {
            if (startUs / 1000 < latest - 500)
                wrapped = true;
            latest = startUs / 1000;
        });
        controller->play();
        EXPECT_TRUE(controller->isPlaying());
        ASSERT_TRUE(QTest::qWaitFor([&] { return wrapped; }, kWaitMs)) << "the video went back to its start";
        EXPECT_TRUE(controller->isPlaying());

        controller->setLooping(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isPlaying(); }, kWaitMs));
        // Stopping without looping must happen at the end, so the last frame must be at 1800 ms or
        // later.
        EXPECT_GE(latest, kClipMs - 200);
    }
}

// A network video that expects a local copy (the cache's download of its address) fetches the address
// once: a loop that ends before the copy is known waits for it, and every loop after plays the copy.
TEST_F(VideoControllerTest, LoopsOfANetworkVideoPlayItsLocalCopy) {
    auto controller = VideoController::network(server.url("clip.mp4"));
    controller->setLooping(true);
    controller->setVolume(0);
    // The controller is told a local copy will come, so on reaching the end it must wait rather
    // than fetch the address again.
    controller->expectLocalCopy();
    int wraps = 0;
    qint64 latest = 0;
    QObject::connect(controller.get(), &VideoController::frameShown, [&](qint64 startUs) {
        if (startUs / 1000 < latest - 500)
            ++wraps;
        latest = startUs / 1000;
    });
    // Play is requested before initialise, so the first pass plays from the network as soon as the
    // clip opens.
    controller->play();
    initialise(*controller);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->mediaPlayer().mediaStatus() == QMediaPlayer::EndOfMedia; }, kWaitMs));
    // Settling after EndOfMedia gives a loop that ignored the pending copy a chance to happen
    // before wraps is checked.
    voqa::test::settle();
    EXPECT_EQ(wraps, 0) << "the loop waits for the copy";
    EXPECT_EQ(server.requests("clip.mp4"), 1);

    // Given the copy, the waiting loop goes on and each later pass plays the file; two wraps prove
    // it keeps looping from it.
    controller->useLocalCopy(voqa::test::fixturePath("clip.mp4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wraps >= 2; }, kWaitMs))
        << controller->errorDescription().toStdString();
    EXPECT_TRUE(controller->isPlaying());
    // Still one request: neither the loops nor the switch to the copy fetched the address again.
    EXPECT_EQ(server.requests("clip.mp4"), 1);
    EXPECT_FALSE(controller->hasError()) << controller->errorDescription().toStdString();
}

TEST_F(VideoControllerTest, APlayRequestBeforeInitialisingTakesEffectOnceReady) {
    auto controller = VideoController::file(voqa::test::fixturePath("clip.mp4"));
    controller->setMuted(true);
    controller->play();
    // A play request reads as playing before the clip is open; the position check below shows it
    // really plays once ready.
    EXPECT_TRUE(controller->isPlaying());
    initialise(*controller);
    // 300 ms of progress shows frames were decoded and played, not just that playing was reported.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->position() >= 300; }, kWaitMs));
    controller->pause();
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_TRUE(controller->isMuted());
}

// A play asked for while a file loads takes effect once it has loaded: a player set going before then could
// not be stopped or let go without waiting for its load on the UI thread.
TEST_F(VideoControllerTest, APlayRequestWhileAFileLoadsPlaysItOnceLoaded) {
    for (const bool playFirst : {true, false}) {
        SCOPED_TRACE(playFirst ? "play then initialise" : "initialise then play");
        auto controller = VideoController::file(voqa::test::fixturePath("clip.mp4"));
        voqa::test::MediaWatch watch(controller->mediaPlayer());
        controller->setMuted(true);
        if (playFirst)
            controller->play();
        // The opening is kept but not awaited here, so in the second order play comes while the
        // file is still loading.
        auto opening = controller->initialise(); // not awaited, as the players do
        if (!playFirst)
            controller->play();
        ASSERT_TRUE(voqa::test::await(std::move(opening), std::chrono::milliseconds(kWaitMs)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->position() >= 300; }, kWaitMs));
        // In neither order was the QMediaPlayer set going while its file was still loading.
        EXPECT_EQ(watch.setGoingWhileLoading(), 0);
    }
}

// A video left while it loads (its controller disposed or destroyed, asked to play or not) is let go once
// loaded, on a later turn of the loop: stopping or clearing it before would wait for its load on the UI
// thread. Nothing more of it is shown.
TEST_F(VideoControllerTest, AVideoLeftWhileItLoadsIsLetGoOnceLoaded) {
    for (const bool destroy : {false, true}) {
        for (const bool play : {true, false}) {
            SCOPED_TRACE(std::string(destroy ? "destroyed" : "disposed") + (play ? ", asked to play" : ""));
            auto controller = VideoController::file(voqa::test::fixturePath("clip.mp4"));
            QVideoSink view;
            // The view's frames are counted to show that nothing of the left video reaches it.
            controller->attachVideoSink(&view);
            int framesShown = 0;
            QObject::connect(&view, &QVideoSink::videoFrameChanged, &view,
                             [&](const QVideoFrame &frame) { framesShown += frame.isValid(); });
            voqa::test::MediaWatch watch(controller->mediaPlayer());
            controller->setMuted(true);
            if (play)
                controller->play();
            auto opening = controller->initialise();
            // Right after initialise the player is still loading, so the controller is left in the
            // middle of its load.
            ASSERT_EQ(controller->mediaPlayer().mediaStatus(), QMediaPlayer::LoadingMedia);
            if (destroy)
                controller.reset();
            else
                controller->dispose();
            ASSERT_TRUE(QTest::qWaitFor([&] { return watch.letGo(); }, kWaitMs));
            // The player must be let go on a later turn of the event loop, not inside dispose or
            // the destructor.
            EXPECT_TRUE(watch.loopTurnedFirst()) << "let go on the caller's own turn";
            // It is let go only after its load has settled, whatever state that ended in.
            EXPECT_NE(watch.statusWhenLetGo(), QMediaPlayer::LoadingMedia);
            EXPECT_EQ(watch.setGoingWhileLoading(), 0);
            if (destroy) {
                // Once destroyed, the controller must not keep its QMediaPlayer alive; a dispose
                // alone needs no such check.
                EXPECT_TRUE(QTest::qWaitFor([&] { return watch.destroyed(); }, kWaitMs))
                    << "the player was kept";
            }
            EXPECT_EQ(framesShown, 0);
        }
    }
}

TEST_F(VideoControllerTest, VideosThatCannotBeOpenedFailToInitialise) {
    QTemporaryDir dir;
    const QString junk = dir.path() + "/junk.mp4";
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 200 copies of a 17-character phrase give 3400 bytes that carry the .mp4 name but no
        // video.
        f.write(QByteArray("this is no video ").repeated(200));
    }
    server.put("junk.mp4", {QByteArray("no video here").repeated(100), "video/mp4"});
    server.put("broken.mp4", {"", "text/plain", 500});
    using Kind = VideoController::SourceKind;
    // Empty and blank addresses, a missing file, a file that is not a video, an address that is
    // not a URL, a resource the server does not have, one put with 500, and one whose body is not
    // a video.
    const std::vector<std::pair<Kind, QString>> cases = {
        {Kind::File, ""},
        {Kind::Network, ""},
        {Kind::Network, "   "},
        {Kind::File, dir.path() + "/missing.mp4"},
        {Kind::File, junk},
        {Kind::Network, "not a url"},
        {Kind::Network, server.url("missing.mp4")},
        {Kind::Network, server.url("broken.mp4")},
        {Kind::Network, server.url("junk.mp4")},
    };
    for (const auto &[kind, location] : cases) {
        SCOPED_TRACE(location.toStdString());
        VideoController controller(kind, location);
        // Each failure must surface as a VideoError thrown from the opening's result, and must
        // leave the controller uninitialised.
        EXPECT_THROW(voqa::test::awaitResult(controller.initialise(), std::chrono::milliseconds(kWaitMs)),
                     VideoError);
        EXPECT_FALSE(controller.isInitialised());
    }
    // Asked to play before opening, as the file-stack players do, they fail alike.
    for (const auto &[kind, location] : cases) {
        SCOPED_TRACE("playing " + location.toStdString());
        VideoController controller(kind, location);
        controller.play();
        EXPECT_THROW(voqa::test::awaitResult(controller.initialise(), std::chrono::milliseconds(kWaitMs)),
                     VideoError);
        EXPECT_FALSE(controller.isInitialised());
    }
    // Empty addresses are refused before anything is opened.
    EXPECT_EQ(server.requests(""), 0);
}

// A server that ignores Range requests, with the clip's index before and after its media data. The muted
// previews open paused, the file stack opens playing; both must play and loop what the other can.
TEST_F(VideoControllerTest, BothWaysOfOpeningPlayAndLoopFromAServerWithoutByteRanges) {
    for (const char *clip : {"clip.mp4", "clip_moov_at_end.mp4"}) {
        auto resource = voqa::test::MediaTestServer::Resource{voqa::test::fixture(clip), "video/mp4"};
        // The server ignores Range requests, so the player cannot jump to the index at the end of
        // clip_moov_at_end.mp4 and must cope with whole-body answers.
        resource.byteRanges = false;
        server.put(clip, resource);
        for (const bool playFirst : {false, true}) {
            SCOPED_TRACE(std::string(clip) +
                         (playFirst ? ": play, then initialise" : ": initialise, then play"));
            auto controller = VideoController::network(server.url(clip));
            controller->setLooping(true);
            if (playFirst)
                controller->play();
            initialise(*controller);
            EXPECT_EQ(controller->size(), QSize(192, 108));
            // Opened after a play request it is already playing; otherwise it waits paused on the
            // first frame.
            EXPECT_EQ(controller->isPlaying(), playFirst);
            if (!playFirst) {
                EXPECT_EQ(controller->currentFrame().startTime(), 0);
                controller->play();
            }
            // Frames from near the end, then from the start again.
            qint64 latestFrameMs = 0;
            bool nearTheEnd = false;
            const auto frames =
                QObject::connect(controller.get(), &VideoController::frameShown, [&](qint64 startUs) {
                    latestFrameMs = startUs / 1000;
                    nearTheEnd = nearTheEnd || latestFrameMs >= kClipMs - 200;
                });
            // Only a frame near the end followed by one from the first 500 ms shows a completed
            // loop, not just progress.
            ASSERT_TRUE(QTest::qWaitFor([&] { return nearTheEnd && latestFrameMs < 500; }, kWaitMs))
                << controller->errorDescription().toStdString() << "; last frame at " << latestFrameMs;
            EXPECT_TRUE(controller->isPlaying());
            if (!playFirst) {
                // Without looping it stops at the end; playing again starts from the top.
                controller->setLooping(false);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isPlaying(); }, kWaitMs));
                // Cleared so that the second pass must reach the end again after starting from the
                // top.
                nearTheEnd = false;
                controller->play();
                ASSERT_TRUE(QTest::qWaitFor([&] { return latestFrameMs < 500; }, kWaitMs))
                    << controller->errorDescription().toStdString();
                ASSERT_TRUE(QTest::qWaitFor([&] { return nearTheEnd; }, kWaitMs))
                    << controller->errorDescription().toStdString();
            }
            // The lambda captures this iteration's locals by reference, so it is dropped before
            // they go out of scope.
            QObject::disconnect(frames);
            EXPECT_FALSE(controller->hasError()) << controller->errorDescription().toStdString();
        }
    }
}

// The platform's time-out, on a clock moved by hand: an opening still under way 30 s on fails then,
// with an error that names the time-out, and not a moment before.
TEST_F(VideoControllerTest, AnOpeningThatOutlastsItsTimeOutFails) {
    // A dead server: it takes the connection and never answers.
    QTcpServer dead;
    // Port 0 lets the system choose a free port; the server accepts connections but the test never
    // answers them.
    ASSERT_TRUE(dead.listen(QHostAddress::LocalHost, 0));
    // And a live one whose answer trickles in.
    server.put("slow.mp4", {voqa::test::fixture("clip.mp4"), "video/mp4", 200, std::nullopt, 100, 200});
    const std::vector<std::pair<const char *, QString>> cases = {
        {"dead server", QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(dead.serverPort())},
        {"slow server", server.url("slow.mp4")},
    };
    for (const auto &[name, url] : cases) {
        SCOPED_TRACE(name);
        auto clock = std::make_shared<voqa::media::ManualClock>();
        VideoController controller(VideoController::SourceKind::Network, url);
        // The clock is set before initialise so that the opening's time-out is measured on the
        // manual clock.
        controller.setClock(clock);
        std::optional<std::string> failure;
        // The returned object must be kept alive; failure receives the VideoError's text once the
        // opening fails.
        auto waiting = voqa::test::recordOutcome<VideoError>(controller.initialise(), failure);
        voqa::test::settle();
        // One millisecond short of kOpenTimeout, with the event loop run before and after, the
        // opening must still be pending.
        clock->advance(VideoController::kOpenTimeout.count() - 1);
        voqa::test::settle();
        EXPECT_FALSE(failure.has_value()) << *failure;
        clock->advance(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return failure.has_value(); }, kWaitMs));
        // The message must name the time-out in milliseconds, here 30000.
        EXPECT_NE(failure->find("did not open within 30000 ms"), std::string::npos) << *failure;
        EXPECT_FALSE(controller.isInitialised());
        EXPECT_TRUE(controller.hasError());
    }
}

TEST_F(VideoControllerTest, WithoutBackgroundPlaybackHidingPausesAndShowingResumes) {
    // The lifecycle is one shared instance, and each case drives it straight to hidden and back to
    // active.
    auto &lifecycle = voqa::system::AppLifecycle::instance();
    struct Case {
        const char *name;
        bool allowBackground;
        bool playingBeforeHide;
        bool playingWhileHidden;
        bool playingAfterShow;
    };
    // Each case gives whether background playback is allowed, whether the test plays before
    // hiding, and the playing state expected while hidden and after showing again.
    const std::vector<Case> cases = {
        {"playing, no background playback", false, true, false, true},
        {"paused by the user before", false, false, false, false},
        {"background playback allowed", true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto controller =
            VideoController::file(voqa::test::fixturePath("clip.mp4"),
                                  {.mixWithOthers = true, .allowBackgroundPlayback = c.allowBackground});
        controller->setLooping(true);
        controller->setMuted(true);
        initialise(*controller);
        if (c.playingBeforeHide)
            controller->play();
        lifecycle.handleApplicationState(Qt::ApplicationHidden);
        EXPECT_EQ(controller->isPlaying(), c.playingWhileHidden);
        // A play request while hidden waits for the return.
        if (!c.allowBackground && c.playingBeforeHide) {
            // A play while hidden without background playback is held: nothing plays until the
            // application is active again.
            controller->play();
            EXPECT_FALSE(controller->isPlaying());
        }
        lifecycle.handleApplicationState(Qt::ApplicationActive);
        EXPECT_EQ(controller->isPlaying(), c.playingAfterShow);
    }
}

TEST_F(VideoControllerTest, DisposingWhileInitialisingEndsTheWait) {
    // The slow resource keeps the answer under way for long enough to dispose mid-opening.
    server.put("slow.mp4", {voqa::test::fixture("clip.mp4"), "video/mp4", 200, std::nullopt, 1000, 50});
    auto controller = VideoController::network(server.url("slow.mp4"));
    std::optional<std::string> failure;
    auto waiting = voqa::test::recordOutcome<VideoError>(controller->initialise(), failure);
    // Disposed while the slow answer is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("slow.mp4") > 0; }, kWaitMs));
    ASSERT_FALSE(failure.has_value());
    controller.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure.has_value(); }, kWaitMs));
    // Destroying the controller must end the pending opening with an error that says it was
    // disposed, not leave it waiting.
    EXPECT_NE(failure->find("disposed"), std::string::npos) << *failure;
}

TEST_F(VideoControllerTest, OneControllerFeedsSeveralViews) {
    auto controller = VideoController::file(voqa::test::fixturePath("clip.mp4"));
    QVideoSink first;
    auto second = std::make_unique<QVideoSink>();
    controller->attachVideoSink(&first);
    controller->attachVideoSink(second.get());
    // Attaching a sink that is already attached does not add it again, so the count stays at 2.
    controller->attachVideoSink(&first); // once only
    EXPECT_EQ(controller->attachedSinkCount(), 2);
    initialise(*controller);
    EXPECT_TRUE(first.videoFrame().isValid());
    EXPECT_EQ(second->videoFrame().startTime(), first.videoFrame().startTime());

    // A view that appears later gets the current frame at once.
    QVideoSink late;
    // A sink attached after opening gets the current frame straight away, without waiting for the
    // next one.
    controller->attachVideoSink(&late);
    EXPECT_EQ(late.videoFrame().startTime(), controller->currentFrame().startTime());

    second.reset();
    // Destroying the second sink removes it, so the count stays 2: the first and the late one.
    EXPECT_EQ(controller->attachedSinkCount(), 2);
    controller->seekTo(1200);
    // 1160 ms allows one 40 ms frame before the seek target of 1200.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.videoFrame().startTime() / 1000 >= 1160; }, kWaitMs));
    EXPECT_EQ(late.videoFrame().startTime(), first.videoFrame().startTime());

    controller->detachVideoSink(&late);
    // Detaching clears the sink's frame, so a detached view shows nothing.
    EXPECT_FALSE(late.videoFrame().isValid());
    controller->dispose();
    // Dispose clears the frame of every attached sink and detaches them all.
    EXPECT_FALSE(first.videoFrame().isValid());
    EXPECT_EQ(controller->attachedSinkCount(), 0);
}

TEST_F(VideoControllerTest, PlaysAlongsideThePlaylistPlayer) {
    // The options are given in order, mixWithOthers then allowBackgroundPlayback, so this
    // controller mixes with other audio.
    auto controller = VideoController::network(server.url("clip.mp4"), {true, false});
    EXPECT_TRUE(controller->options().mixWithOthers);
    initialise(*controller);
    controller->setLooping(true);
    voqa::media::AudioPlaylist playlist;
    voqa::media::AudioPlaylistPlayer player;
    int completed = 0;
    QObject::connect(&player, &voqa::media::AudioPlaylistPlayer::completed, [&] { ++completed; });
    ASSERT_TRUE(voqa::test::await(playlist.add("asset:///packages/voqa_tests/assets/audio/tone_a.mp3")));
    ASSERT_TRUE(voqa::test::await(playlist.add("asset:///packages/voqa_tests/assets/audio/tone_b.mp3")));
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    controller->play();
    player.play();
    // After the playlist's first track finishes, the video's position must still move, showing the
    // audio did not pause it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, kWaitMs));
    const qint64 position = controller->position();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->position() != position; }, kWaitMs));
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_FALSE(controller->hasError());
}

} // namespace
