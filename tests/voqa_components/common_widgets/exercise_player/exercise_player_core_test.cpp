/*
 * Parameterised tests of ExercisePlayerCore, run once for each Configuration: the session player
 * and the prescription player. Each test builds a core with a RecordingMedia that writes every
 * media call into log as a string, a ManualClock that only moves when the test advances it, and
 * Hooks that read the fixture's current sounds and count hand-overs. The tests drive the core
 * through start, pauses, the instructions view, the audio-settings sheet, next and restart, then
 * compare the drained log, the playlist URLs and the time left. test::settle follows the actions
 * whose effects are read afterwards.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/app_lifecycle.h"
#include "recording_media.h"
#include "test_support.h"
#include "voqa_components/common_widgets/exercise_player/exercise_player_core.h"
#include "voqa_components/common_widgets/prescription/prescription_player.h"
#include "voqa_components/features/workout/player/exercise_player_model.h"

using namespace voqa;

namespace {

using Log = std::vector<std::string>;

// name becomes the test-name suffix, behaviour is passed to the core, and start is the exact call
// log expected from the start.
struct Configuration {
    const char *name;
    ExercisePlayerCore::Behaviour behaviour;
    // What the player asks of its media from its start until it plays, whether its video opens or not.
    Log start;
};

const QString kName = "https://media.test/name.mp3";
const QString kTip = "https://media.test/tip.mp3";
// The two cue clips added by the core while it counts down; playlists are compared against these
// exact strings.
const QString kHalfWay = "qrc:/packages/voqa_components/assets/audio/audio-half-way.mp3";
const QString kCountDown = "qrc:/packages/voqa_components/assets/audio/audio-countdown.mp3";

// Every case runs for the session's exercise player and for the prescription player.
class ExercisePlayerCoreTest : public ::testing::TestWithParam<Configuration> {
protected:
    // The old core is destroyed before the log is cleared, so its teardown calls don't reach the
    // next check. The hooks capture this, so changes to sounds made after open are seen whenever
    // the playlist is rebuilt.
    void open(int duration, QString nameUrl = kName, QString tipUrl = kTip) {
        core.reset();
        log.clear();
        handOvers = 0;
        core = std::make_unique<ExercisePlayerCore>(
            ExercisePlayerCore::Exercise{duration, nameUrl, tipUrl}, GetParam().behaviour,
            std::make_unique<test::RecordingMedia>(log), clock,
            ExercisePlayerCore::Hooks{[this] { return sounds; }, [this] { ++handOvers; }});
        core->start();
        test::settle();
    }
    // Runs the clock until `seconds` whole seconds remain.
    void runTo(int seconds) {
        // Moves the clock by the remaining time minus the target: in a 30-second exercise,
        // runTo(20) advances 30000 - 20000 = 10000 ms.
        clock->advance(core->timer().remainingMs() - seconds * 1000);
        test::settle();
    }
    // Converts the playlist's QUrl sources to strings so they can be compared with QStringList
    // literals.
    QStringList playlist() const {
        QStringList out;
        for (const QUrl &url : core->playlist().sources())
            out << url.toString();
        return out;
    }

    // Shared with the core, so the clock outlives core.reset() and its pendingAlarms can still be
    // read afterwards.
    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    test::MediaLog log;
    workout::AudioSettings sounds;
    int handOvers = 0;
    std::unique_ptr<ExercisePlayerCore> core;
};

// A missing or broken video holds nothing: the count-down and the sounds start as with a video.
TEST_P(ExercisePlayerCoreTest, StartsItsCountDownVideoAndSoundsWhetherTheVideoOpensOrNot) {
    for (const bool fails : {false, true}) {
        // failVideo must be set before open, since the video is opened during start.
        log.failVideo = fails;
        open(30);
        EXPECT_EQ(log.take(), GetParam().start) << fails;
        EXPECT_EQ(core->videoState(), fails ? ExerciseVideo::Unavailable : ExerciseVideo::Ready);
        EXPECT_TRUE(core->isPlaying()) << fails;
        EXPECT_EQ(playlist(), (QStringList{kName, kTip})) << fails;
    }
}

TEST_P(ExercisePlayerCoreTest, PlaylistFollowsTheSettingsAndLeavesOutEmptyAddresses) {
    struct Case {
        workout::AudioSettings settings;
        QString name;
        QString tip;
        QStringList expected;
    };
    // The settings fields are, in order, audioName, timingCues and a third flag that governs the
    // tip: {true, true, false} leaves only kName. A tip of one space is treated as empty as well.
    const Case cases[] = {
        {{true, true, true}, kName, kTip, {kName, kTip}},
        {{false, true, true}, kName, kTip, {kTip}},
        {{true, true, false}, kName, kTip, {kName}},
        {{false, false, false}, kName, kTip, {}},
        // Timing cues say nothing of the clips.
        {{true, false, true}, kName, kTip, {kName, kTip}},
        // Empty addresses are never added.
        {{true, true, true}, "", kTip, {kTip}},
        {{true, true, true}, kName, " ", {kName}},
    };
    for (const Case &c : cases) {
        sounds = c.settings;
        open(30, c.name, c.tip);
        EXPECT_EQ(playlist(), c.expected) << c.settings << c.name.toStdString() << c.tip.toStdString();
    }
}

TEST_P(ExercisePlayerCoreTest, CuesComeAtHalfWayAndAtThreeSeconds) {
    struct Case {
        int duration;
        bool timingCues;
        int firstAt;
        QStringList atFirst;
        int secondAt;
        QStringList atSecond;
    };
    // The cases put the half-way cue at duration / 2 rounded down (91 gives 45, 5 gives 2) and the
    // count-down at 3. For 5 the count-down comes first, at 3, and half-way follows at 2.
    const Case cases[] = {
        {60, true, 30, {kName, kTip, kHalfWay}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {91, true, 45, {kName, kTip, kHalfWay}, 3, {kName, kTip, kHalfWay, kCountDown}},
        // Both on one second, the half-way cue first.
        {7, true, 3, {kName, kTip, kHalfWay, kCountDown}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {6, true, 3, {kName, kTip, kHalfWay, kCountDown}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {5, true, 3, {kName, kTip, kCountDown}, 2, {kName, kTip, kCountDown, kHalfWay}},
        {60, false, 30, {kName, kTip}, 3, {kName, kTip}},
    };
    for (const Case &c : cases) {
        sounds.timingCues = c.timingCues;
        open(c.duration);
        // One second before the first cue the playlist still holds only the clips; the log is then
        // drained so only the cue's calls remain.
        runTo(c.firstAt + 1);
        EXPECT_EQ(playlist(), (QStringList{kName, kTip})) << c.duration;
        log.take();
        runTo(c.firstAt);
        EXPECT_EQ(playlist(), c.atFirst) << c.duration << c.timingCues;
        const Log calls = log.take();
        if (c.timingCues) {
            // Each cue appended, sought to and played.
            EXPECT_NE(
                std::find(calls.begin(), calls.end(), "audio seek " + std::to_string(c.atFirst.size() - 1)),
                calls.end())
                << c.duration;
            EXPECT_EQ(calls.back(), "audio play") << c.duration;
        }
        runTo(c.secondAt);
        EXPECT_EQ(playlist(), c.atSecond) << c.duration << c.timingCues;
    }
}

TEST_P(ExercisePlayerCoreTest, RestartRebuildsThePlaylistAndTheCuesComeAgain) {
    open(60);
    runTo(30);
    ASSERT_EQ(playlist(), (QStringList{kName, kTip, kHalfWay}));
    sounds.audioName = false;
    log.take();
    // The log was drained before the restart, so the exact order of stop, both seeks to 0 and both
    // plays is checked.
    core->restartExercise();
    test::settle();
    EXPECT_EQ(log.take(), (Log{"audio stop", "video seek 0", "audio seek 0", "video play", "audio play"}));
    EXPECT_EQ(core->remainingSeconds(), 60);
    EXPECT_TRUE(core->isPlaying());
    // audioName was turned off after the first start, and the rebuilt playlist reflects that.
    EXPECT_EQ(playlist(), QStringList{kTip}) << "rebuilt under the settings of now";
    runTo(30);
    EXPECT_EQ(playlist(), (QStringList{kTip, kHalfWay}));
}

TEST_P(ExercisePlayerCoreTest, PauseKeepsTheTimeAndThePlaylist) {
    open(30);
    runTo(20);
    log.take();
    core->playPause();
    EXPECT_FALSE(core->isPlaying());
    EXPECT_EQ(log.take(), (Log{"video pause", "audio stop"}));
    // Ten seconds pass while paused, but the time left stays at 20, so the count-down stops with
    // the pause.
    clock->advance(10'000);
    EXPECT_EQ(core->remainingSeconds(), 20);
    core->playPause();
    EXPECT_TRUE(core->isPlaying());
    EXPECT_EQ(log.take(), (Log{"video play", "audio play"}));
    // Resuming keeps the playlist as it was; with 20 of 30 seconds left, the half-way cue at 15
    // has not come yet.
    EXPECT_EQ(playlist(), (QStringList{kName, kTip}));
    runTo(15);
    EXPECT_EQ(core->remainingSeconds(), 15);
}

// The instructions view runs or stops only the count-down, whether the exercise played or was paused.
TEST_P(ExercisePlayerCoreTest, InstructionsToggleOnlyTheCountDown) {
    for (const bool paused : {false, true}) {
        open(30);
        // The paused case pauses before the log is drained, so only the instructions toggles are
        // recorded.
        if (paused)
            core->playPause();
        log.take();
        core->toggleInstructions();
        EXPECT_TRUE(core->showInstructions());
        // Opening the instructions flips whatever state the count-down had, and closing them flips
        // it back.
        EXPECT_EQ(core->isPlaying(), paused);
        core->toggleInstructions();
        EXPECT_FALSE(core->showInstructions());
        EXPECT_EQ(core->isPlaying(), !paused);
        EXPECT_EQ(log.take(), Log{}) << "video and sounds untouched";
    }
}

TEST_P(ExercisePlayerCoreTest, TheAudioSettingsSheetPausesAndResumesWithTheNewPlaylist) {
    open(30);
    runTo(25);
    core->openAudioSettings();
    EXPECT_FALSE(core->isPlaying());
    // Five seconds pass while the sheet is open, yet 25 seconds remain after it closes.
    clock->advance(5'000);
    sounds.audioName = false;
    core->closeAudioSettings();
    test::settle();
    EXPECT_TRUE(core->isPlaying());
    EXPECT_EQ(core->remainingSeconds(), 25);
    EXPECT_EQ(playlist(), (QStringList{kTip}));

    // With the instructions open, the sheet neither stops nor resumes anything.
    core->toggleInstructions();
    log.take();
    // The instructions have already stopped the count-down, so the sheet neither stops nor resumes
    // anything and adds no media calls.
    core->openAudioSettings();
    core->closeAudioSettings();
    EXPECT_EQ(log.take(), Log{});
    EXPECT_FALSE(core->isPlaying());
}

// The end and a tap on next in one turn, in both orders: one hand-over.
TEST_P(ExercisePlayerCoreTest, EndAndNextInOneTurnHandOverOnce) {
    open(10);
    // The clock reaches the end and next is called in the same turn, before any settle.
    clock->advance(10'000);
    core->next();
    test::settle();
    EXPECT_EQ(handOvers, 1);

    open(10);
    // The second case hands over early through next at 1 second left; the later end and the second
    // next must not hand over again.
    runTo(1);
    core->next();
    clock->advance(5'000);
    core->next();
    test::settle();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(core->isPlaying());
}

// The session's player is done once it has handed over; the prescription player plays on and hands
// over again on a later turn.
TEST_P(ExercisePlayerCoreTest, AfterTheHandOverNextActsOnlyWhenThePlayerPlaysOn) {
    // Only a player whose hand-over mode is OncePerTurn plays on after the hand-over; the session
    // player stops for good.
    const bool playsOn = GetParam().behaviour.handOver == ExercisePlayerCore::HandOver::OncePerTurn;
    open(10);
    runTo(0);
    ASSERT_EQ(handOvers, 1);
    core->next();
    test::settle();
    EXPECT_EQ(handOvers, playsOn ? 2 : 1);
    core->restartExercise();
    test::settle();
    EXPECT_EQ(core->isPlaying(), playsOn);
}

TEST_P(ExercisePlayerCoreTest, AVideoThatCannotOpenStillCountsDownWithItsSounds) {
    log.failVideo = true;
    open(10);
    EXPECT_EQ(core->videoState(), ExerciseVideo::Unavailable);
    runTo(3);
    EXPECT_EQ(playlist(), (QStringList{kName, kTip, kHalfWay, kCountDown}));
    runTo(0);
    EXPECT_EQ(handOvers, 1);
}

// Only the sounds stop in the background; the count-down and the video go on.
TEST_P(ExercisePlayerCoreTest, InTheBackgroundOnlyTheSoundsStop) {
    open(30);
    log.take();
    // Suspending the app reaches the core through the AppLifecycle singleton and produces only the
    // audio stop.
    system::AppLifecycle::instance().handleApplicationState(Qt::ApplicationSuspended);
    EXPECT_EQ(log.take(), Log{"audio stop"});
    EXPECT_TRUE(core->isPlaying());
    // Restores the active state so the singleton doesn't carry a suspended state into later tests.
    system::AppLifecycle::instance().handleApplicationState(Qt::ApplicationActive);
}

// Gone while it counts down, or while its video still opens: nothing of it runs afterwards.
TEST_P(ExercisePlayerCoreTest, NothingRunsOnceTheCoreIsGone) {
    for (const bool opening : {false, true}) {
        // holdVideoOpening keeps the video open pending, so the core can be destroyed while its
        // video is still opening.
        log.holdVideoOpening = opening;
        open(10);
        core.reset();
        EXPECT_EQ(log.calls.back(), "media gone");
        const std::size_t length = log.calls.size();
        // Finishing the held open and advancing past the end after the reset must add no calls, no
        // hand-overs and no pending alarms.
        log.endVideoOpening(true);
        clock->advance(10'000);
        test::settle();
        EXPECT_EQ(handOvers, 0) << opening;
        EXPECT_EQ(log.calls.size(), length) << opening;
        EXPECT_EQ(clock->pendingAlarms(), 0) << opening;
        log.holdVideoOpening = false;
    }
}

// The name generator turns each configuration's name into the suffix of its test names.
INSTANTIATE_TEST_SUITE_P(
    BothPlayers, ExercisePlayerCoreTest,
    ::testing::Values(
        // The count-down starts at once; the sounds once the video has opened or failed.
        Configuration{"session",
                      workout::ExercisePlayerModel::kBehaviour,
                      {"video play", "audio play", "video open", "audio session", "audio source",
                       "video play", "audio play"}},
        Configuration{"prescription",
                      PrescriptionPlayer::kBehaviour,
                      {"video open", "audio session", "audio source", "video play", "audio play"}}),
    [](const ::testing::TestParamInfo<Configuration> &info) { return std::string(info.param.name); });

} // namespace
