#include "provider_client/plain_exception.h"
#include "video_player_fixture.h"
#include "voqa_components/common_widgets/video_player/cached_file.h"
#include "voqa_components/common_widgets/video_player/video_player_notifier.h"
#include "voqa_components/common_widgets/video_player/video_player_service.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

using voqa::media::VideoController;

namespace voqa {
namespace {

using Controller = std::shared_ptr<VideoController>;
using ControllerValue = state::AsyncValue<Controller>;
using FileValue = state::AsyncValue<std::optional<cache::FileInfo>>;

class VideoPlayerProviders : public test::VideoPlayerTest {
protected:
    // Follows a provider until the subscription is dropped; the last value is kept.
    template <typename P>
    std::shared_ptr<typename P::Value> follow(const P &provider, state::Subscription &sub) {
        auto last = std::make_shared<typename P::Value>(container.read(provider));
        sub = container.listen(provider, [last](const auto *, const auto &next) { *last = next; });
        *last = container.read(provider);
        return last;
    }
};

TEST_F(VideoPlayerProviders, TheServiceStreamsAMissAndCachesIt) {
    CachedVideoPlayerService service(*fileCache);
    const QString url = server.url("clip.mp4");
    Controller first = test::await(service.getControllerForVideo(url)).value();
    EXPECT_EQ(first->sourceKind(), VideoController::SourceKind::Network);
    EXPECT_EQ(first->location(), url);
    EXPECT_EQ(first->options(), (media::VideoPlayerOptions{true, false}));
    EXPECT_FALSE(first->isInitialised()) << "handed out unopened";
    EXPECT_TRUE(fileCache->isDownloading(url));

    ASSERT_TRUE(waitForCached(url));
    Controller second = test::await(service.getControllerForVideo(url)).value();
    EXPECT_EQ(second->sourceKind(), VideoController::SourceKind::File);
    EXPECT_EQ(second->location(), test::await(fileCache->lookup(url)).value()->file);
    EXPECT_EQ(server.requests("clip.mp4"), 1);
}

TEST_F(VideoPlayerProviders, TheServiceFailsWithOneMessage) {
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString url;
    };
    const std::vector<Case> cases = {
        {"empty address", [] {}, ""},
        {"look-up fails", [this] { useBrokenCache(); }, server.url("clip.mp4")},
        {"cache gone", [this] { fileCache.reset(); }, server.url("clip.mp4")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useCache(cacheDir.path() + "/" + c.name);
        CachedVideoPlayerService service(*fileCache);
        c.arrange();
        try {
            test::awaitResult(service.getControllerForVideo(c.url));
            ADD_FAILURE() << "expected a failure";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), "Failed to load video");
        }
    }
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(VideoPlayerProviders, TheRepositoryProviderLivesWithTheModule) {
    auto first = container.read(videoPlayerRepositoryProvider);
    test::settle();
    EXPECT_EQ(container.read(videoPlayerRepositoryProvider), first);
    auto *cached = dynamic_cast<CachedVideoPlayerService *>(first.get());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->cacheManager.data(), fileCache.get());
    EXPECT_EQ(cached->videoPlayerOptions, kVideoPlayerOptions);
}

// A miss answers none and starts the download; a look-up made while it runs (another module's) waits for
// it, and once it is in the first member looks again, so whoever watches it from then on plays the file.
// The clip is fetched once.
TEST_F(VideoPlayerProviders, CachedFileMissesOnceThenAnswersTheDownload) {
    auto slow = test::MediaTestServer::Resource{test::fixture("clip.mp4"), "video/mp4"};
    slow.chunkSize = 2048;
    slow.chunkIntervalMs = 30;
    server.put("slow.mp4", slow);
    const QString url = server.url("slow.mp4");
    {
        state::Subscription sub;
        auto value = follow(cachedFileProvider(url), sub);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return value->kind() != FileValue::Kind::Loading; }, test::kVideoWaitMs));
        ASSERT_EQ(value->kind(), FileValue::Kind::Data);
        EXPECT_FALSE(value->requireValue().has_value());
        ASSERT_TRUE(fileCache->isDownloading(url));

        state::Container other;
        FileValue during = other.read(cachedFileProvider(url));
        const state::Subscription otherSub = other.listen(
            cachedFileProvider(url), [&](const auto *, const FileValue &next) { during = next; });
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return during.kind() == FileValue::Kind::Data; }, test::kVideoWaitMs));
        ASSERT_TRUE(during.requireValue().has_value()) << "it waited for the download";
        EXPECT_FALSE(fileCache->isDownloading(url));

        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return value->kind() == FileValue::Kind::Data && value->requireValue().has_value(); },
            test::kVideoWaitMs));
        EXPECT_EQ(value->requireValue()->file, during.requireValue()->file);
    }
    test::settle();
    EXPECT_FALSE(container.exists(cachedFileProvider(url)));

    state::Subscription sub;
    auto value = follow(cachedFileProvider(url), sub);
    ASSERT_TRUE(QTest::qWaitFor([&] { return value->kind() == FileValue::Kind::Data; }, test::kVideoWaitMs));
    ASSERT_TRUE(value->requireValue().has_value());
    EXPECT_EQ(value->requireValue()->originalUrl, url);
    EXPECT_TRUE(QFileInfo::exists(value->requireValue()->file));
    EXPECT_EQ(server.requests("slow.mp4"), 1);
}

TEST_F(VideoPlayerProviders, CachedFileOfAnEmptyAddressFetchesNothing) {
    state::Subscription sub;
    auto value = follow(cachedFileProvider(QString()), sub);
    ASSERT_TRUE(QTest::qWaitFor([&] { return value->kind() == FileValue::Kind::Data; }, test::kVideoWaitMs));
    EXPECT_FALSE(value->requireValue().has_value());
    EXPECT_FALSE(fileCache->isDownloading(QString()));
}

TEST_F(VideoPlayerProviders, CachedFileFailsWhenTheLookUpFails) {
    useBrokenCache();
    state::Subscription sub;
    auto value = follow(cachedFileProvider(server.url("clip.mp4")), sub);
    ASSERT_TRUE(QTest::qWaitFor([&] { return value->kind() == FileValue::Kind::Error; }, test::kVideoWaitMs));
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(VideoPlayerProviders, TheNotifierHandsOutAReadySilentLoopingVideo) {
    const QString url = server.url("clip.mp4");
    std::weak_ptr<VideoController> firstVisit;
    {
        state::Subscription sub;
        auto value = follow(videoPlayerNotifierProvider(url), sub);
        EXPECT_EQ(value->kind(), ControllerValue::Kind::Loading);
        ASSERT_TRUE(QTest::qWaitFor([&] { return value->kind() != ControllerValue::Kind::Loading; },
                                    test::kVideoWaitMs));
        ASSERT_EQ(value->kind(), ControllerValue::Kind::Data) << value->errorText();
        const Controller &controller = value->requireValue();
        EXPECT_TRUE(controller->isInitialised());
        EXPECT_TRUE(controller->isLooping());
        EXPECT_EQ(controller->volume(), 0);
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_EQ(controller->sourceKind(), VideoController::SourceKind::Network);
        firstVisit = controller;
        ASSERT_TRUE(waitForCached(url));
    }
    // The last watcher left: the member and its controller go.
    test::settle();
    EXPECT_FALSE(container.exists(videoPlayerNotifierProvider(url)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstVisit.expired(); }, 2000));

    state::Subscription sub;
    auto value = follow(videoPlayerNotifierProvider(url), sub);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return value->kind() == ControllerValue::Kind::Data; }, test::kVideoWaitMs));
    EXPECT_EQ(value->requireValue()->sourceKind(), VideoController::SourceKind::File);
}

TEST_F(VideoPlayerProviders, TwoWatchersShareOneController) {
    const QString url = server.url("clip.mp4");
    state::Subscription a, b;
    auto first = follow(videoPlayerNotifierProvider(url), a);
    auto second = follow(videoPlayerNotifierProvider(url), b);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return first->kind() == ControllerValue::Kind::Data; }, test::kVideoWaitMs));
    ASSERT_EQ(second->kind(), ControllerValue::Kind::Data);
    EXPECT_EQ(first->requireValue(), second->requireValue());
}

TEST_F(VideoPlayerProviders, AVideoThatCannotBeOpenedIsAnError) {
    for (const QString &url : {server.url("missing.mp4"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        state::Subscription sub;
        auto value = follow(videoPlayerNotifierProvider(url), sub);
        ASSERT_TRUE(QTest::qWaitFor([&] { return value->kind() == ControllerValue::Kind::Error; },
                                    test::kVideoWaitMs));
    }
}

// Hands out real controllers, optionally after a delay, and remembers them.
class RecordingService : public VideoPlayerService {
public:
    RecordingService(cache::FileCache &cache, int delayMs) : inner(cache), delayMs(delayMs) {}
    QCoro::Task<Controller> getControllerForVideo(QString url) override {
        if (delayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delayMs);
            co_await timer;
        }
        auto controller = co_await inner.getControllerForVideo(url);
        made.push_back(controller);
        co_return controller;
    }
    CachedVideoPlayerService inner;
    int delayMs;
    std::vector<Controller> made; // held here, so only an explicit disposal stops them
};

TEST_F(VideoPlayerProviders, AControllerArrivingForAGoneMemberIsDisposed) {
    struct Case {
        const char *name;
        int serviceDelayMs;
        bool leaveWhileOpening; // otherwise while the service is still making the controller
    };
    for (const Case c :
         {Case{"gone while the service works", 300, false}, Case{"gone while the video opens", 0, true}}) {
        SCOPED_TRACE(c.name);
        // A slow stream keeps the video opening for a while.
        server.put("slow.mp4", {test::fixture("clip.mp4"), "video/mp4", 200, std::nullopt, 500, 100});
        auto service = std::make_shared<RecordingService>(*fileCache, c.serviceDelayMs);
        state::Container scoped({videoPlayerRepositoryProvider.overrideWithValue(service)});
        const auto member = videoPlayerNotifierProvider(server.url("slow.mp4"));
        {
            auto sub = scoped.listen(member, [](const auto *, const auto &) {});
            if (c.leaveWhileOpening) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !service->made.empty(); }, test::kVideoWaitMs));
            }
        }
        test::settle();
        EXPECT_FALSE(scoped.exists(member));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service->made.empty(); }, test::kVideoWaitMs));
        const Controller controller = service->made.front();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->isDisposed(); }, test::kVideoWaitMs));
        EXPECT_FALSE(controller->isPlaying());
        EXPECT_FALSE(controller->isInitialised());
    }
}

} // namespace
} // namespace voqa
