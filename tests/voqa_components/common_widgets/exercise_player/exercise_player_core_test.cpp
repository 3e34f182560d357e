#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "voqa_components/common_widgets/exercise_player/exercise_player_core.h"
#include "voqa_components/common_widgets/prescription/prescription_player.h"
#include "voqa_components/features/workout/player/exercise_player.h"

using namespace voqa;

namespace {

using Log = std::vector<std::string>;

// Records what the core asks of its video and audio; the log outlives it.
class FakeMedia final : public ExerciseMedia {
public:
    FakeMedia(std::shared_ptr<Log> log, bool videoOpens) : m_log(std::move(log)), m_videoOpens(videoOpens) {}

    QCoro::Task<> initialiseVideo() override {
        m_log->push_back("video:open");
        if (!m_videoOpens)
            throw media::VideoError("cannot open");
        co_return;
    }
    void playVideo() override { m_log->push_back("video:play"); }
    void pauseVideo() override { m_log->push_back("video:pause"); }
    void seekVideoToStart() override { m_log->push_back("video:seek0"); }
    media::VideoController *videoController() const override { return nullptr; }
    QCoro::Task<> configureAudioSession() override {
        m_log->push_back("audio:session");
        co_return;
    }
    QCoro::Task<> setAudioSource(media::AudioPlaylist *) override {
        m_log->push_back("audio:source");
        co_return;
    }
    void playAudio() override { m_log->push_back("audio:play"); }
    void stopAudio() override { m_log->push_back("audio:stop"); }
    QCoro::Task<> seekAudioToItem(int index) override {
        m_log->push_back("audio:seek" + std::to_string(index));
        co_return;
    }

private:
    std::shared_ptr<Log> m_log;
    bool m_videoOpens;
};

struct Configuration {
    const char *name;
    ExercisePlayerCore::Behaviour behaviour;
};

const QString kName = "https://media.test/name.mp3";
const QString kTip = "https://media.test/tip.mp3";
const QString kHalfWay = "qrc:/packages/voqa_components/assets/audio/audio-half-way.mp3";
const QString kCountDown = "qrc:/packages/voqa_components/assets/audio/audio-countdown.mp3";

// Every case runs for the session's exercise player and for the prescription player.
class ExercisePlayerCoreTest : public ::testing::TestWithParam<Configuration> {
protected:
    void open(int duration, bool videoOpens = true) {
        core.reset();
        log->clear();
        handOvers = 0;
        core = std::make_unique<ExercisePlayerCore>(
            ExercisePlayerCore::Exercise{duration, kName, kTip}, GetParam().behaviour,
            std::make_unique<FakeMedia>(log, videoOpens), clock,
            ExercisePlayerCore::Hooks{[this] { return sounds; }, [this] { ++handOvers; }});
        core->start();
        test::settle();
    }
    // Runs the clock until `seconds` whole seconds remain.
    void runTo(int seconds) {
        clock->advance(core->timer().remainingMs() - seconds * 1000);
        test::settle();
    }
    QStringList playlist() const {
        QStringList out;
        for (const QUrl &url : core->playlist().sources())
            out << url.toString();
        return out;
    }
    int count(const std::string &call) const { return int(std::count(log->begin(), log->end(), call)); }

    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    ExerciseSounds sounds;
    int handOvers = 0;
    std::unique_ptr<ExercisePlayerCore> core;
};

TEST_P(ExercisePlayerCoreTest, CuesComeAtHalfWayAndAtThreeSeconds) {
    struct Case {
        int duration;
        bool timingCues;
        int firstAt;
        QStringList atFirst;
        int secondAt;
        QStringList atSecond;
    };
    const Case cases[] = {
        {60, true, 30, {kName, kTip, kHalfWay}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {91, true, 45, {kName, kTip, kHalfWay}, 3, {kName, kTip, kHalfWay, kCountDown}},
        // Both on one second, the half-way cue first.
        {7, true, 3, {kName, kTip, kHalfWay, kCountDown}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {5, true, 3, {kName, kTip, kCountDown}, 2, {kName, kTip, kCountDown, kHalfWay}},
        {60, false, 30, {kName, kTip}, 3, {kName, kTip}},
    };
    for (const Case &c : cases) {
        sounds.timingCues = c.timingCues;
        open(c.duration);
        runTo(c.firstAt + 1);
        EXPECT_EQ(playlist(), (QStringList{kName, kTip})) << c.duration;
        runTo(c.firstAt);
        EXPECT_EQ(playlist(), c.atFirst) << c.duration << c.timingCues;
        if (c.timingCues) {
            EXPECT_GE(count("audio:seek" + std::to_string(c.atFirst.size() - 1)), 1) << c.duration;
            EXPECT_EQ(log->back(), "audio:play") << c.duration;
        }
        runTo(c.secondAt);
        EXPECT_EQ(playlist(), c.atSecond) << c.duration << c.timingCues;
    }
}

TEST_P(ExercisePlayerCoreTest, RestartRebuildsThePlaylistAndTheCuesComeAgain) {
    open(60);
    runTo(30);
    ASSERT_EQ(playlist(), (QStringList{kName, kTip, kHalfWay}));
    sounds.name = false;
    core->restartExercise();
    test::settle();
    EXPECT_EQ(core->remainingSeconds(), 60);
    EXPECT_TRUE(core->isPlaying());
    EXPECT_EQ(playlist(), QStringList{kTip}) << "rebuilt under the settings of now";
    runTo(30);
    EXPECT_EQ(playlist(), (QStringList{kTip, kHalfWay}));
}

// The end and a tap on next in one turn, in both orders: one hand-over.
TEST_P(ExercisePlayerCoreTest, EndAndNextInOneTurnHandOverOnce) {
    open(10);
    clock->advance(10'000);
    core->next();
    test::settle();
    EXPECT_EQ(handOvers, 1);

    open(10);
    runTo(1);
    core->next();
    clock->advance(5'000);
    core->next();
    test::settle();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(core->isPlaying());
}

TEST_P(ExercisePlayerCoreTest, AVideoThatCannotOpenStillCountsDownWithItsSounds) {
    open(10, /*videoOpens=*/false);
    EXPECT_TRUE(core->videoFailed());
    EXPECT_TRUE(core->isPlaying());
    EXPECT_EQ(count("audio:source"), 1);
    EXPECT_EQ(playlist(), (QStringList{kName, kTip}));
    runTo(3);
    EXPECT_EQ(playlist(), (QStringList{kName, kTip, kHalfWay, kCountDown}));
    runTo(0);
    EXPECT_EQ(handOvers, 1);
}

TEST_P(ExercisePlayerCoreTest, NothingRunsOnceTheCoreIsGone) {
    open(10);
    core.reset();
    const std::size_t length = log->size();
    clock->advance(10'000);
    test::settle();
    EXPECT_EQ(handOvers, 0);
    EXPECT_EQ(log->size(), length);
    EXPECT_EQ(clock->pendingAlarms(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, ExercisePlayerCoreTest,
    ::testing::Values(Configuration{"session", workout::ExercisePlayer::kBehaviour},
                      Configuration{"prescription", PrescriptionPlayer::kBehaviour}),
    [](const ::testing::TestParamInfo<Configuration> &info) { return std::string(info.param.name); });

} // namespace
