#include "media_test_server.h"
#include "media_watch.h"
#include "platform/media/player_pipeline.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using voqa::media::ManualClock;
using voqa::media::PlayerPipeline;

namespace {

constexpr int kPipelineWaitMs = 10000;

// A server that sends the headers of a sound and never its body: a load that never ends, whatever this
// thread does.
class StuckSound : public ::testing::Test {
protected:
    void SetUp() override {
        voqa::test::MediaTestServer::Resource stuck;
        stuck.body = voqa::test::fixture("tone_c.mp3");
        stuck.mimeType = "audio/mpeg";
        stuck.chunkSize = 1;
        stuck.chunkIntervalMs = 3'600'000;
        server.put("stuck.mp3", stuck);
    }
    // A pipeline asked to play the stuck sound; false if it did not stay loading.
    bool startLoading(PlayerPipeline &pipeline) {
        pipeline.media().setSource(QUrl(server.url("stuck.mp3")));
        pipeline.play();
        return pipeline.isLoading();
    }

    voqa::test::MediaServerThread server;
};

// Let go at the limit, a player that was never set going has nothing to wait for.
TEST_F(StuckSound, AStuckLoadIsLetGoAtTheLimitWithoutHavingPlayed) {
    const auto clock = std::make_shared<ManualClock>();
    PlayerPipeline pipeline(clock);
    voqa::test::MediaWatch watch(pipeline.media());
    ASSERT_TRUE(startLoading(pipeline));
    pipeline.release();
    EXPECT_TRUE(pipeline.output().isMuted());
    clock->advance(PlayerPipeline::kReleaseLimit.count() - 1);
    EXPECT_FALSE(pipeline.isReleased());
    EXPECT_FALSE(watch.letGo());
    clock->advance(1);
    EXPECT_TRUE(pipeline.isReleased());
    EXPECT_TRUE(watch.letGo());
    EXPECT_TRUE(pipeline.media().source().isEmpty());
    EXPECT_EQ(watch.setGoingWhileLoading(), 0);
    EXPECT_EQ(pipeline.media().playbackState(), QMediaPlayer::StoppedState);
}

// At the application's end no load finishes any more: what was abandoned is let go and destroyed then.
TEST_F(StuckSound, AbandonedPipelinesAreDestroyedAtTheEnd) {
    auto pipeline = std::make_unique<PlayerPipeline>(std::make_shared<ManualClock>());
    voqa::test::MediaWatch watch(pipeline->media());
    ASSERT_TRUE(startLoading(*pipeline));
    PlayerPipeline::abandon(std::move(pipeline));
    EXPECT_FALSE(watch.destroyed()) << "destroyed with its load going on";
    PlayerPipeline::releaseAbandoned();
    EXPECT_TRUE(watch.letGo());
    EXPECT_TRUE(watch.destroyed());
    EXPECT_EQ(watch.setGoingWhileLoading(), 0);
}

// A play asked for while loading is dropped by a pause, and otherwise plays once loaded.
TEST(PlayerPipelineTest, APlayWaitingForTheLoadIsKeptOrDropped) {
    for (const bool pauseFirst : {false, true}) {
        SCOPED_TRACE(pauseFirst ? "paused before loaded" : "left to load");
        PlayerPipeline pipeline;
        pipeline.output().setMuted(true);
        voqa::test::MediaWatch watch(pipeline.media());
        pipeline.media().setSource(QUrl::fromLocalFile(voqa::test::fixturePath("tone_c.mp3")));
        pipeline.play();
        if (pauseFirst)
            pipeline.pause();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pipeline.hasLoaded(); }, kPipelineWaitMs));
        if (pauseFirst) {
            // Let the turn a play would be made on go by: it is not.
            bool turned = false;
            QMetaObject::invokeMethod(
                &pipeline, [&] { turned = true; }, Qt::QueuedConnection);
            ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, kPipelineWaitMs));
            EXPECT_EQ(pipeline.media().playbackState(), QMediaPlayer::StoppedState);
        } else {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return pipeline.media().playbackState() == QMediaPlayer::PlayingState; },
                kPipelineWaitMs));
        }
        EXPECT_EQ(watch.setGoingWhileLoading(), 0);
        pipeline.release();
    }
}

} // namespace
