/*
 * Tests the session's exercise player model over a clock that moves only by hand and media that
 * write each play, pause and stop into a log. Each test builds a player from a SessionScreen
 * through open(), which also counts the player's finished and previousRequested signals and
 * empties the log. Tests then run the clock to a given number of remaining seconds and check the
 * playing state, the time text, the playlist's file names and the logged media calls.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "recording_media.h"
#include "test_support.h"
#include "voqa_components/common_widgets/prescription/providers/prescription_audio_settings.h"
#include "voqa_components/features/workout/player/exercise_player_model.h"
#include "voqa_components/services/module_clock.h"

using namespace voqa;
using namespace voqa::workout;

namespace {

using Log = std::vector<std::string>;

const QString kName = "https://media.test/name.mp3";
const QString kTip = "https://media.test/tip.mp3";

// What the session's player adds to the shared core: its screen, its own settings, the way back to
// the previous exercise and the leave dialog.
class ExercisePlayerModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both go into the container before any player exists, so every player built by open()
        // finds this clock and this media.
        container.notifier(moduleClockProvider)->use(clock);
        container.notifier(exerciseMediaProvider)->use(test::recordingMedia(log));
    }

    // The player of exercise `number` of the session, with no video to fetch.
    void open(int duration, int number = 2) {
        // Replacing the pointer destroys the previous player and its signal connections with it,
        // which is why a test may call open() twice and count signals from the second player only.
        player = std::make_unique<ExercisePlayerModel>();
        player->useContainer(&container);
        SessionScreen screen;
        screen.duration = duration;
        screen.audioNameUrl = kName;
        screen.audioCueUrl = kTip;
        screen.currentNumberExercise = number;
        player->setScreen(screen);
        QObject::connect(player.get(), &ExercisePlayerModel::finished, [this] { ++finished; });
        QObject::connect(player.get(), &ExercisePlayerModel::previousRequested, [this] { ++previous; });
        // Completing the component is what starts the player; settling lets the start run, and
        // taking the log afterwards drops the start-up calls, so a test's log holds only what its
        // own steps cause.
        player->componentComplete();
        test::settle();
        log.take();
    }
    // Runs the clock until `seconds` whole seconds remain.
    void runTo(int seconds) {
        // Advances by whatever is left beyond `seconds`: with 30 s remaining and seconds = 15, the
        // clock moves 15000 ms.
        clock->advance(player->core()->timer().remainingMs() - seconds * 1000);
        test::settle();
    }
    QStringList playlist() const {
        QStringList out;
        // Only file names are kept, so kTip's address reads as "tip.mp3".
        for (const QUrl &url : player->playlist().sources())
            out << url.fileName();
        return out;
    }

    state::Container container;
    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    test::MediaLog log;
    int finished = 0;
    int previous = 0;
    std::unique_ptr<ExercisePlayerModel> player;
};

// Its own settings, read when it builds its playlist: never the prescription player's.
TEST_F(ExercisePlayerModelTest, PlaysItsScreenUnderTheSessionSettings) {
    container.notifier(audioSettingsControllerProvider)->setAudioName();
    // The prescription player's settings are changed too; the playlist below must still follow the
    // session's settings alone.
    container.notifier(prescriptionAudioSettingsControllerProvider)->setFormTips();
    open(30);
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(player->timeText(), "0:30");
    EXPECT_EQ(playlist(), QStringList{"tip.mp3"});

    // The session settings are changed while the settings are open; after closing and settling,
    // the playlist is read again.
    player->openAudioSettings();
    container.notifier(audioSettingsControllerProvider)->setAudioName();
    container.notifier(audioSettingsControllerProvider)->setFormTips();
    player->closeAudioSettings();
    test::settle();
    EXPECT_EQ(playlist(), QStringList{"name.mp3"});
    // Running the count-down to zero is what emits finished.
    runTo(0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ExercisePlayerModelTest, DoubleTapOnPreviousGoesBackUnlessFirst) {
    // Exercise 1 has no previous one: a double tap there emits nothing and leaves the player
    // playing.
    open(10, 1);
    EXPECT_FALSE(player->hasPrevious());
    player->previousDoubleTap();
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(player->playing());

    open(10, 2);
    EXPECT_TRUE(player->hasPrevious());
    // Two double taps still hand back only once; after the hand-back, running the clock out emits
    // no finished, and the media were paused and stopped once.
    player->previousDoubleTap();
    player->previousDoubleTap();
    runTo(0);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(log.take(), (Log{"video pause", "audio stop"}));
}

// Once the count-down has ended, neither previous nor next hands over again.
TEST_F(ExercisePlayerModelTest, AfterTheEndPreviousDoesNothing) {
    open(10);
    runTo(0);
    EXPECT_EQ(finished, 1);
    // Both are tried after the end; neither may emit again.
    player->previousDoubleTap();
    player->next();
    test::settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(previous, 0);
}

TEST_F(ExercisePlayerModelTest, LeaveDialogPausesAndStayResumesWithThePlaylistKept) {
    open(30);
    runTo(15);
    const QStringList before = playlist();
    log.take();
    // The dialog pauses the video and stops the audio; stay plays both again and leaves the
    // playlist as it was at 15 s.
    player->openLeaveDialog();
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(log.take(), (Log{"video pause", "audio stop"}));
    player->stay();
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(log.take(), (Log{"video play", "audio play"}));
    EXPECT_EQ(playlist(), before);
}

} // namespace
