#include "video_player_fixture.h"
#include "voqa_components/common_widgets/video_player/video_player_models.h"
#include "voqa_components/common_widgets/video_player/video_player_service.h"

#include <QTcpServer>
#include <QVideoSink>
#include <algorithm>

using voqa::media::VideoController;
using voqa::test::QmlScene;

namespace voqa {
namespace {

class VideoPlayerWidgets : public test::VideoPlayerTest {
protected:
    VideoController *controllerOf(QQuickItem *item, const char *property = "controller") {
        return qobject_cast<VideoController *>(item->property(property).value<QObject *>());
    }
    bool visible(const QString &name) {
        QQuickItem *item = find(name);
        return item && item->isVisible();
    }
};

TEST_F(VideoPlayerWidgets, ThePreviewSpinsThenShowsTheVideoAtItsAspectRatio) {
    const QString url = server.url("clip.mp4");
    auto *root = load(QByteArray(R"(
        Item { width: 390; height: 844
            CachedVideoPlayerWidget { objectName: "preview"; url: ")") +
                      url.toUtf8() + R"(" } })");
    ASSERT_TRUE(root);
    auto *preview = find("preview");
    EXPECT_EQ(preview->width(), 390);
    EXPECT_EQ(preview->height(), 375);
    EXPECT_TRUE(visible("progressIndicator"));
    EXPECT_FALSE(visible("videoView"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("videoView"); }, test::kVideoWaitMs));
    EXPECT_FALSE(visible("progressIndicator"));
    VideoController *controller = controllerOf(preview);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->volume(), 0);
    EXPECT_TRUE(controller->isLooping());
    EXPECT_TRUE(controller->isPlaying());
    auto *output = find("videoOutput");
    EXPECT_NEAR(output->width(), 390, 0.01);
    EXPECT_NEAR(output->height(), 390 * 108.0 / 192.0, 0.01);
    EXPECT_NEAR(output->mapToItem(preview, QPointF(0, 0)).y(), (375 - 390 * 108.0 / 192.0) / 2, 0.01);
    EXPECT_EQ(controller->attachedSinkCount(), 1);
}

TEST_F(VideoPlayerWidgets, TwoPreviewsOfOneAddressShareTheirController) {
    const QByteArray url = server.url("clip.mp4").toUtf8();
    ASSERT_TRUE(load(R"(
        Column { width: 390
            CachedVideoPlayerWidget { objectName: "first"; url: ")" +
                     url + R"(" }
            CachedVideoPlayerWidget { objectName: "second"; url: ")" +
                     url + R"(" } })"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return find("first")->property("ready").toBool() && find("second")->property("ready").toBool();
        },
        test::kVideoWaitMs));
    VideoController *controller = controllerOf(find("first"));
    EXPECT_EQ(controller, controllerOf(find("second")));
    EXPECT_EQ(controller->attachedSinkCount(), 2);
}

TEST_F(VideoPlayerWidgets, APreviewThatCannotOpenShowsTheEmptyVideo) {
    ASSERT_TRUE(load(QByteArray(R"(
        Item { width: 390; height: 844
            CachedVideoPlayerWidget { objectName: "preview"; url: ")") +
                     server.url("missing.mp4").toUtf8() + R"(" } })"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return find("preview")->property("state").toInt() == state::AsyncState::Error; },
        test::kVideoWaitMs));
    scene->settle();
    EXPECT_TRUE(find("emptyVideo")->property("active").toBool());
    EXPECT_TRUE(visible("emptyText"));
    EXPECT_FALSE(visible("progressIndicator"));
    EXPECT_FALSE(visible("videoView"));
}

// The cached service with a short opening time-out on every controller it makes.
class ImpatientService : public CachedVideoPlayerService {
public:
    ImpatientService(cache::FileCache &cache, std::chrono::milliseconds timeout)
        : CachedVideoPlayerService(cache), timeout(timeout) {}
    QCoro::Task<std::shared_ptr<VideoController>> getControllerForVideo(QString url) override {
        auto controller = co_await CachedVideoPlayerService::getControllerForVideo(std::move(url));
        controller->setOpenTimeout(timeout);
        made.push_back(controller);
        co_return controller;
    }
    std::chrono::milliseconds timeout;
    std::vector<std::shared_ptr<VideoController>> made;
};

TEST_F(VideoPlayerWidgets, APreviewOfADeadServerShowsTheEmptyVideoWhenTheOpeningTimesOut) {
    // Takes the connection and never answers.
    QTcpServer dead;
    ASSERT_TRUE(dead.listen(QHostAddress::LocalHost, 0));
    const auto timeout = std::chrono::milliseconds(500);
    const auto service = std::make_shared<ImpatientService>(*fileCache, timeout);
    state::Container impatient({videoPlayerRepositoryProvider.overrideWithValue(service)});
    state::Container::setRoot(&impatient);
    ASSERT_TRUE(load(QStringLiteral(R"(
        Item { width: 390; height: 844
            CachedVideoPlayerWidget { objectName: "preview"; url: "http://127.0.0.1:%1/clip.mp4" } })")
                         .arg(dead.serverPort())
                         .toUtf8()));
    EXPECT_TRUE(visible("progressIndicator"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return find("preview")->property("state").toInt() == state::AsyncState::Error; },
        test::kVideoWaitMs));
    // Its own time-out ended the opening.
    ASSERT_EQ(service->made.size(), 1u);
    EXPECT_TRUE(service->made.front()->errorDescription().contains("did not open within 500 ms"))
        << service->made.front()->errorDescription().toStdString();
    scene->settle();
    EXPECT_TRUE(find("emptyVideo")->property("active").toBool());
    EXPECT_FALSE(visible("progressIndicator"));
    scene.reset();
    state::Container::setRoot(&container);
}

// A server that ignores byte ranges: both stacks play it and go round again, with the clip's index before
// or after its media data. Each run has its own address, so none finds the file the last one cached.
TEST_F(VideoPlayerWidgets, BothStacksPlayAServerWithoutByteRanges) {
    struct Stack {
        const char *name;
        const char *qml; // %1: the address
    };
    const Stack stacks[] = {
        {"preview", R"(CachedVideoPlayerWidget { objectName: "preview"; url: "%1" })"},
        {"player", R"(CachedVideoPlayer { objectName: "player"; anchors.fill: parent; url: "%1" })"},
    };
    for (const Stack &stack : stacks) {
        for (const char *clip : {"clip.mp4", "clip_moov_at_end.mp4"}) {
            SCOPED_TRACE(std::string(stack.name) + ", " + clip);
            const QString name = QStringLiteral("%1-%2").arg(stack.name, clip);
            auto resource = test::MediaTestServer::Resource{test::fixture(clip), "video/mp4"};
            resource.byteRanges = false;
            server.put(name, resource);
            ASSERT_TRUE(load(QStringLiteral("Item { width: 390; height: 400\n%1 }")
                                 .arg(QString::fromUtf8(stack.qml).arg(server.url(name)))
                                 .toUtf8()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return visible("videoView"); }, test::kVideoWaitMs));
            auto *playerState = scene->root->findChild<VoqaVideoPlayerState *>();
            VideoController *controller =
                playerState ? playerState->videoController() : controllerOf(find("preview"));
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(controller->sourceKind(), VideoController::SourceKind::Network);
            qint64 latestMs = 0;
            bool wrapped = false;
            QObject::connect(controller, &VideoController::frameShown, scene->root, [&](qint64 startUs) {
                wrapped = wrapped || startUs / 1000 < latestMs - 500;
                latestMs = startUs / 1000;
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return wrapped; }, test::kVideoWaitMs))
                << controller->errorDescription().toStdString() << "; last frame at " << latestMs;
            EXPECT_FALSE(controller->hasError()) << controller->errorDescription().toStdString();
            EXPECT_TRUE(controller->isPlaying());
            scene.reset();
            test::settle();
        }
    }
}

// The first visit streams while the cache downloads; once the download is in, the look-up tells the
// player of the file, but the player keeps the video it plays. The next visit plays the file.
TEST_F(VideoPlayerWidgets, TheFilePlayerStreamsFirstAndPlaysTheCachedFileNextTime) {
    const QByteArray url = server.url("clip.mp4").toUtf8();
    const QByteArray qml = R"(
        Item { width: 390; height: 400
            CachedVideoPlayer { objectName: "player"; anchors.fill: parent; url: ")" +
                           url + R"(" } })";
    for (const auto kind : {VideoController::SourceKind::Network, VideoController::SourceKind::File}) {
        const bool firstVisit = kind == VideoController::SourceKind::Network;
        SCOPED_TRACE(firstVisit ? "first visit" : "second visit");
        const int requestsBefore = server.requests("clip.mp4");
        ASSERT_TRUE(load(qml));
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible("videoView"); }, test::kVideoWaitMs));
        auto *state = scene->root->findChild<VoqaVideoPlayerState *>();
        ASSERT_NE(state, nullptr);
        VideoController *controller = state->videoController();
        EXPECT_EQ(controller->sourceKind(), kind);
        EXPECT_TRUE(controller->isLooping());
        EXPECT_EQ(controller->volume(), 1) << "the file stack keeps the sound";
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_FALSE(visible("videoLoading"));
        if (firstVisit) {
            ASSERT_TRUE(waitForCached(QString::fromUtf8(url)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return state->fileInfo().isValid(); }, test::kVideoWaitMs));
            EXPECT_EQ(state->videoController(), controller) << "the player keeps its video";
        } else {
            EXPECT_TRUE(state->fileInfo().isValid());
            EXPECT_EQ(server.requests("clip.mp4"), requestsBefore) << "played without the network";
        }
        // The page goes; its member goes with it on a later turn.
        scene.reset();
        test::settle();
    }
}

TEST_F(VideoPlayerWidgets, TheFilePlayerShowsANoticeWhenTheCacheFails) {
    useBrokenCache();
    ASSERT_TRUE(load(QByteArray(R"(
        Item { width: 390; height: 400
            CachedVideoPlayer { anchors.fill: parent; url: ")") +
                     server.url("clip.mp4").toUtf8() + R"(" } })"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("failureText"); }, test::kVideoWaitMs));
    EXPECT_EQ(find("failureText")->property("text").toString(), "Oops, something unexpected happened");
    EXPECT_FALSE(visible("videoLoading"));
    EXPECT_EQ(find("player")->property("active").toBool(), false);
}

TEST_F(VideoPlayerWidgets, APlayerThatNeverOpensKeepsItsLoadingCard) {
    auto *player = load(QByteArray(R"(
        VoqaVideoPlayer { width: 300; height: 300; url: ")") +
                        server.url("missing.mp4").toUtf8() + R"(" })");
    ASSERT_TRUE(player);
    auto *state = player->property("playerState").value<VoqaVideoPlayerState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->videoController()->hasError(); }, test::kVideoWaitMs));
    scene->settle();
    EXPECT_TRUE(visible("videoLoading"));
    EXPECT_FALSE(visible("videoView"));
}

TEST_F(VideoPlayerWidgets, APlayerKeepsItsControllerWhenGivenAnotherAddress) {
    auto *player = load(QByteArray(R"(
        VoqaVideoPlayer { width: 300; height: 300; url: ")") +
                        server.url("clip.mp4").toUtf8() + R"(" })");
    ASSERT_TRUE(player);
    auto *state = player->property("playerState").value<VoqaVideoPlayerState *>();
    VideoController *controller = state->videoController();
    player->setProperty("url", server.url("other.mp4"));
    player->setProperty("fileInfo", QVariantMap{{"file", test::fixturePath("clip.mp4")}});
    EXPECT_EQ(state->videoController(), controller);
    EXPECT_EQ(controller->location(), server.url("clip.mp4"));
}

TEST_F(VideoPlayerWidgets, TheLoadingCardIsAShimmeringWhiteCard) {
    auto *card = load("VideoLoading { width: 200; height: 120 }");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->property("baseColor").value<QColor>(), QColor(0xE0E0E0));
    EXPECT_EQ(card->property("highlightColor").value<QColor>(), QColor(0xF5F5F5));
    const auto children = QmlScene::descendants(card);
    auto box = std::find_if(children.begin(), children.end(), [](QQuickItem *i) {
        return i->property("radius").toReal() == 20 && i->width() == 200 && i->height() == 120;
    });
    EXPECT_NE(box, children.end()) << "one white box with radius 20 fills the card";
}

class VideoControls : public test::VideoPlayerTest {
protected:
    QQuickItem *loadControls(const QByteArray &properties) {
        return load(R"(
            Item {
                width: 390; height: 400
                property var calls: []
                VideoPlayerControls { objectName: "controls"; width: parent.width; )" +
                    properties + R"( }
            })");
    }
    QStringList calls() { return scene->root->property("calls").toStringList(); }
    void click(const QString &name) {
        QTest::mouseClick(&scene->window, Qt::LeftButton, {}, scene->scenePoint(find(name), QPointF(20, 20)));
    }
};

TEST_F(VideoControls, CardAndButtonsHaveTheirSizes) {
    ASSERT_TRUE(loadControls("isPlaying: false"));
    auto *controls = find("controls");
    EXPECT_EQ(controls->height(), 157);
    auto *card = find("card");
    EXPECT_EQ(card->y(), 16);
    EXPECT_EQ(card->width(), 390);
    EXPECT_EQ(card->height(), 125);
    EXPECT_EQ(card->property("color").value<QColor>(), QColor::fromRgba(0x29000000));
    EXPECT_EQ(card->property("offsetX").toReal(), 2);
    EXPECT_EQ(card->property("offsetY").toReal(), 3);
    EXPECT_EQ(card->property("blur").toReal(), 6);

    auto *row = find("buttonRow");
    EXPECT_EQ(row->width(), 250);
    EXPECT_DOUBLE_EQ(row->y(), 14.5);
    struct Button {
        const char *name;
        qreal size, padding, x;
    };
    for (const Button b : {Button{"previousButton", 48, 12, 14.5}, Button{"playPauseButton", 96, 28, 77},
                           Button{"nextButton", 48, 12, 187.5}}) {
        SCOPED_TRACE(b.name);
        auto *button = find(b.name);
        EXPECT_EQ(button->width(), b.size);
        EXPECT_EQ(button->property("padding").toReal(), b.padding);
        EXPECT_DOUBLE_EQ(button->x(), b.x);
        EXPECT_DOUBLE_EQ(button->mapToItem(card, QPointF(0, b.size / 2)).y(), 62.5) << "centred in the card";
        EXPECT_FALSE(button->property("hideShadow").toBool());
    }
    const QImage shot = scene->grab();
    EXPECT_LT(
        test::colourDistance(shot.pixelColor(scene->scenePoint(card, QPointF(6, 62))), QColor(0xF9F7F4)), 40)
        << "the beige card";
}

TEST_F(VideoControls, ThePlayButtonFollowsIsPlaying) {
    for (const auto &[playing, asset] :
         {std::pair{true, "assets/pause_icon.svg"}, std::pair{false, "assets/play_icon.svg"}}) {
        ASSERT_TRUE(loadControls(QByteArray("isPlaying: ") + (playing ? "true" : "false")));
        EXPECT_EQ(find("playPauseButton")->property("assetName").toString(), asset);
    }
}

TEST_F(VideoControls, TapsSignalTheirButtons) {
    ASSERT_TRUE(loadControls(R"(
        onPreviousTapped: parent.calls = parent.calls.concat(["previous"])
        onPlayPauseTapped: parent.calls = parent.calls.concat(["playPause"])
        onNextTapped: parent.calls = parent.calls.concat(["next"]))"));
    click("previousButton");
    click("playPauseButton");
    click("nextButton");
    EXPECT_EQ(calls(), (QStringList{"previous", "playPause", "next"}));
}

TEST_F(VideoControls, ADoubleTapOnPreviousSignalsItselfOnlyWhenEnabled) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        ASSERT_TRUE(loadControls(
            QByteArray("onPreviousTapped: parent.calls = parent.calls.concat([\"previous\"])\n"
                       "onPreviousDoubleTapped: parent.calls = parent.calls.concat([\"double\"])\n") +
            (enabled ? "previousDoubleTapEnabled: true" : "previousDoubleTapEnabled: false")));
        QTest::mouseDClick(&scene->window, Qt::LeftButton, {},
                           scene->scenePoint(find("previousButton"), QPointF(20, 20)));
        // Past the double-tap window: the button holds no single tap back any more.
        const QList<QObject *> timers = find("previousButton")->findChildren<QObject *>();
        const auto singleTap = std::find_if(timers.begin(), timers.end(), [](QObject *o) {
            return qstrcmp(o->metaObject()->className(), "QQmlTimer") == 0;
        });
        ASSERT_NE(singleTap, timers.end());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(*singleTap)->property("running").toBool(); }, 2000));
        voqa::test::settle();
        // Enabled, a double tap signals only itself; otherwise each tap is a tap.
        EXPECT_EQ(calls(), (enabled ? QStringList{"double"} : QStringList{"previous", "previous"}));
    }
}

TEST_F(VideoControls, ASingleTapWaitsOutTheDoubleTapWindowWhenDoubleTapsAreEnabled) {
    ASSERT_TRUE(loadControls("onPreviousTapped: parent.calls = parent.calls.concat([\"previous\"])\n"
                             "onPreviousDoubleTapped: parent.calls = parent.calls.concat([\"double\"])\n"
                             "previousDoubleTapEnabled: true"));
    QTest::mouseClick(&scene->window, Qt::LeftButton, {},
                      scene->scenePoint(find("previousButton"), QPointF(20, 20)));
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls() == QStringList{"previous"}; }, 1000));
}

TEST_F(VideoControls, HiddenDropShadowsLeaveThePlainShadow) {
    ASSERT_TRUE(loadControls(""));
    setColors({{"hide_drop_shadow", true}});
    auto *card = find("card");
    EXPECT_EQ(card->property("color").value<QColor>(), QColor::fromRgba(0xFF000000));
    EXPECT_EQ(card->property("offsetX").toReal(), 0);
    EXPECT_EQ(card->property("offsetY").toReal(), 0);
    EXPECT_EQ(card->property("blur").toReal(), 0);
    for (const char *name : {"previousButton", "playPauseButton", "nextButton"})
        EXPECT_TRUE(find(name)->property("hideShadow").toBool()) << name;
}

} // namespace
} // namespace voqa
