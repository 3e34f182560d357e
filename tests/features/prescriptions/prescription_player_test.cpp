#include "player_fixture.h"

#include "platform/system/app_lifecycle.h"
#include "voqa_components/common_widgets/prescription/prescription_player.h"
#include "voqa_components/common_widgets/prescription/prescription_preview.h"
#include "voqa_components/common_widgets/prescription/providers/prescription_audio_settings.h"

namespace voqa {
namespace {

using test::exerciseOf;

class PrescriptionPlayerTest : public test::PlayerTest {
protected:
    // A player of `exercise` at global index `index` (-1: none), started as its QML item would start it.
    std::unique_ptr<PrescriptionPlayer> play(const api::PrescribedExercise &exercise, int index) {
        auto player = std::make_unique<PrescriptionPlayer>();
        player->setExercise(exercise);
        player->setIndex(index);
        player->componentComplete();
        test::settle();
        return player;
    }
    void flip(void (PrescriptionAudioSettingsController::*setter)()) {
        (container.notifier(prescriptionAudioSettingsControllerProvider).get()->*setter)();
    }
};

TEST_F(PrescriptionPlayerTest, StartsOnceTheVideoIsOpenWithTheNameThenTheFormTip) {
    auto player = play(exerciseOf(13, 60), 2);
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:1/video-13.mp4"});
    EXPECT_EQ(player->videoState(), PrescriptionPlayer::VideoState::Ready);
    EXPECT_TRUE(player->running());
    EXPECT_EQ(player->timeText(), "1:00");
    EXPECT_EQ(playlistFiles(player->playlist()), (std::vector<std::string>{"name-13.mp3", "tip-13.mp3"}));
    // The video comes first; the count-down, the video and the sounds start together.
    ASSERT_GE(log.calls.size(), 3u);
    EXPECT_EQ(log.calls[0], "video open");
    EXPECT_EQ(log.count("video play"), 1);
    EXPECT_EQ(log.count("audio play"), 1);
    EXPECT_EQ(log.count("audio source"), 1);
    EXPECT_EQ(player->cues(), (QStringList{"first cue", "second cue"}));
}

TEST_F(PrescriptionPlayerTest, PlaylistFollowsEachSettingsCombination) {
    struct Case {
        bool audioName, formTips;
        std::vector<std::string> files;
    } cases[] = {
        {true, true, {"name-13.mp3", "tip-13.mp3"}},
        {true, false, {"name-13.mp3"}},
        {false, true, {"tip-13.mp3"}},
        {false, false, {}},
    };
    for (const Case &c : cases) {
        const AudioSettings now = container.read(prescriptionAudioSettingsControllerProvider);
        if (now.audioName != c.audioName)
            flip(&PrescriptionAudioSettingsController::setAudioName);
        if (now.formTips != c.formTips)
            flip(&PrescriptionAudioSettingsController::setFormTips);
        auto player = play(exerciseOf(13, 60), 2);
        EXPECT_EQ(playlistFiles(player->playlist()), c.files) << c.audioName << c.formTips;
    }
}

TEST_F(PrescriptionPlayerTest, EmptyAudioAddressesAreLeftOut) {
    auto exercise = exerciseOf(13, 60);
    exercise.exerciseAudioName = "";
    auto player = play(exercise, 2);
    EXPECT_EQ(playlistFiles(player->playlist()), std::vector<std::string>{"tip-13.mp3"});
}

TEST_F(PrescriptionPlayerTest, TimingCuesAtHalfWayAndThreeSeconds) {
    struct Case {
        std::int64_t seconds;
        bool timingCues;
        qint64 firstCheckMs; // when the first cue is due
        std::vector<std::string> afterFirst;
        std::vector<std::string> atEnd;
    } cases[] = {
        {60,
         true,
         29'001,
         {"name-13.mp3", "tip-13.mp3", "audio-half-way.mp3"},
         {"name-13.mp3", "tip-13.mp3", "audio-half-way.mp3", "audio-countdown.mp3"}},
        // Both fall on the same second, the half-way sound first.
        {7,
         true,
         3'001,
         {"name-13.mp3", "tip-13.mp3", "audio-half-way.mp3", "audio-countdown.mp3"},
         {"name-13.mp3", "tip-13.mp3", "audio-half-way.mp3", "audio-countdown.mp3"}},
        {60, false, 29'001, {"name-13.mp3", "tip-13.mp3"}, {"name-13.mp3", "tip-13.mp3"}},
    };
    for (const Case &c : cases) {
        if (container.read(prescriptionAudioSettingsControllerProvider).timingCues != c.timingCues)
            flip(&PrescriptionAudioSettingsController::setTimingCues);
        auto player = play(exerciseOf(13, c.seconds), 2);
        advance(c.firstCheckMs - 2);
        EXPECT_EQ(playlistFiles(player->playlist()).size(), 2u) << "nothing before its second, " << c.seconds;
        advance(2);
        EXPECT_EQ(playlistFiles(player->playlist()), c.afterFirst) << c.seconds << c.timingCues;
        if (c.timingCues) {
            EXPECT_GE(log.count("audio seek 2"), 1) << "moved to the appended cue";
        }
        advance(c.seconds * 1000 - c.firstCheckMs - 1000);
        EXPECT_EQ(playlistFiles(player->playlist()), c.atEnd) << c.seconds << c.timingCues;
        player.reset();
        log.calls.clear();
    }
}

TEST_F(PrescriptionPlayerTest, EndShowsThePreviewOfTheNextAndTheLastWrapsToTheFirst) {
    struct Case {
        int index;
        int nextIndex;
        std::int64_t nextId;
    } cases[] = {{2, 3, 14}, {4, 0, 11}};
    for (const Case &c : cases) {
        navigator.reset(PrescriptionsPage::route());
        auto player = play(exerciseOf(11 + c.index, 10), c.index);
        advance(10'000);
        ASSERT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription-preview"})) << c.index;
        const QVariantMap props = navigator.entries().constLast().route.properties;
        EXPECT_EQ(props.value("index").toInt(), c.nextIndex);
        EXPECT_EQ(props.value("exercise").value<PrescribedExerciseValue>().exercise.id, c.nextId);
    }
}

TEST_F(PrescriptionPlayerTest, EndAndNextInOneTurnOpenOnePreview) {
    auto player = play(exerciseOf(13, 10), 2);
    clock->advance(10'000); // the end is reported; nothing else has run yet
    player->next();
    test::settle();
    EXPECT_EQ(navigator.names().count("prescription-preview"), 1);
    // Back from the preview, next opens it again.
    ASSERT_TRUE(navigator.pop());
    test::settle();
    player->next();
    test::settle();
    EXPECT_EQ(navigator.names().count("prescription-preview"), 1);
}

TEST_F(PrescriptionPlayerTest, NextStopsTheExerciseAndOpensThePreview) {
    auto player = play(exerciseOf(13, 60), 2);
    advance(5'000);
    player->next();
    test::settle();
    EXPECT_FALSE(player->running());
    EXPECT_EQ(player->timeText(), "0:55");
    EXPECT_EQ(log.count("video pause"), 1);
    EXPECT_EQ(log.count("audio stop"), 1);
    EXPECT_EQ(navigator.currentName(), "prescription-preview");
}

TEST_F(PrescriptionPlayerTest, HandedOverEndSignalsInsteadOfThePreviewOncePerTurn) {
    int completions = 0;
    auto player = std::make_unique<PrescriptionPlayer>();
    player->setExercise(exerciseOf(99, 10));
    player->setHandsOverEnd(true);
    QObject::connect(player.get(), &PrescriptionPlayer::ended, [&] { ++completions; });
    player->componentComplete();
    test::settle();
    EXPECT_FALSE(player->hasPrevious());
    player->goToPrevious();
    clock->advance(10'000);
    player->next();
    test::settle();
    EXPECT_EQ(completions, 1);
    player->next();
    test::settle();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(navigator.names(), QStringList{"prescriptions"});
}

TEST_F(PrescriptionPlayerTest, RestartRebuildsThePlaylistFromItsStart) {
    auto player = play(exerciseOf(13, 60), 2);
    advance(31'000);
    ASSERT_EQ(playlistFiles(player->playlist()).size(), 3u) << "the half-way cue is in";
    log.calls.clear();
    player->restart();
    test::settle();
    EXPECT_EQ(playlistFiles(player->playlist()), (std::vector<std::string>{"name-13.mp3", "tip-13.mp3"}));
    EXPECT_EQ(player->timeText(), "1:00");
    EXPECT_TRUE(player->running());
    EXPECT_EQ(log.calls.front(), "audio stop");
    EXPECT_EQ(log.count("video seek 0"), 1);
    EXPECT_EQ(log.count("audio play"), 1);
    // The cues come again at their time.
    advance(30'000);
    EXPECT_EQ(playlistFiles(player->playlist()).back(), "audio-half-way.mp3");
}

TEST_F(PrescriptionPlayerTest, PreviousReplacesThePlayerOnlyWhenThereIsOne) {
    navigator.push(PrescriptionPage::route(0, 11));
    auto first = play(exerciseOf(11, 60), 0);
    EXPECT_FALSE(first->hasPrevious());
    first->goToPrevious();
    EXPECT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
    first->restart(); // a single tap still restarts
    EXPECT_TRUE(first->running());

    auto third = play(exerciseOf(13, 60), 2);
    EXPECT_TRUE(third->hasPrevious());
    third->goToPrevious();
    third->goToPrevious();
    EXPECT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
    const QVariantMap props = navigator.entries().constLast().route.properties;
    EXPECT_EQ(props.value("prescriptionIndex").toInt(), 1);
    EXPECT_EQ(props.value("exerciseId").toLongLong(), 12);
    EXPECT_EQ(navigator.entries().size(), 2) << "replaced, not stacked";
}

TEST_F(PrescriptionPlayerTest, PlayPauseFollowsTheCountDown) {
    auto player = play(exerciseOf(13, 60), 2);
    player->playPause();
    EXPECT_FALSE(player->running());
    advance(5'000);
    EXPECT_EQ(player->timeText(), "1:00");
    player->playPause();
    EXPECT_TRUE(player->running());
    advance(5'000);
    EXPECT_EQ(player->timeText(), "0:55");
}

TEST_F(PrescriptionPlayerTest, InstructionsToggleOnlyTheCountDown) {
    auto player = play(exerciseOf(13, 60), 2);
    log.calls.clear();
    player->toggleInstructions();
    EXPECT_TRUE(player->showInstructions());
    EXPECT_FALSE(player->running());
    player->toggleInstructions();
    EXPECT_FALSE(player->showInstructions());
    EXPECT_TRUE(player->running());
    EXPECT_TRUE(log.calls.empty()) << "video and sounds untouched";
}

TEST_F(PrescriptionPlayerTest, AudioSettingsPauseAndResumeWithTheNewPlaylist) {
    auto player = play(exerciseOf(13, 60), 2);
    advance(5'000);
    player->audioSettingsOpened();
    EXPECT_FALSE(player->running());
    advance(5'000);
    flip(&PrescriptionAudioSettingsController::setAudioName);
    player->audioSettingsClosed();
    test::settle();
    EXPECT_TRUE(player->running());
    EXPECT_EQ(player->timeText(), "0:55");
    EXPECT_EQ(playlistFiles(player->playlist()), std::vector<std::string>{"tip-13.mp3"});
}

TEST_F(PrescriptionPlayerTest, VideoThatCannotOpenLeavesTheExerciseRunning) {
    log.failVideo = true;
    auto player = play(exerciseOf(13, 60), 2);
    EXPECT_EQ(player->videoState(), PrescriptionPlayer::VideoState::Unavailable);
    EXPECT_TRUE(player->running());
    EXPECT_EQ(playlistFiles(player->playlist()).size(), 2u);
}

TEST_F(PrescriptionPlayerTest, BackgroundStopsOnlyTheSounds) {
    auto player = play(exerciseOf(13, 60), 2);
    log.calls.clear();
    system::AppLifecycle::instance().handleApplicationState(Qt::ApplicationSuspended);
    EXPECT_EQ(log.calls, std::vector<std::string>{"audio stop"});
    EXPECT_TRUE(player->running());
    system::AppLifecycle::instance().handleApplicationState(Qt::ApplicationActive);
}

TEST_F(PrescriptionPlayerTest, NothingRunsAfterThePlayerIsGone) {
    auto player = play(exerciseOf(13, 10), 2);
    player.reset();
    advance(10'000);
    EXPECT_EQ(navigator.names(), QStringList{"prescriptions"});
    EXPECT_EQ(clock->pendingAlarms(), 0);
}

class PrescriptionPreviewTest : public test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        navigator.push(PrescriptionPage::route(2, 13));
        navigator.push(PrescriptionPreview::route(3, exerciseOf(14, 60)));
        preview.setExercise(exerciseOf(14, 60));
        preview.setIndex(3);
        preview.componentComplete();
    }
    void expectNextPlayer() {
        ASSERT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
        const QVariantMap props = navigator.entries().constLast().route.properties;
        EXPECT_EQ(props.value("prescriptionIndex").toInt(), 3);
        EXPECT_EQ(props.value("exerciseId").toLongLong(), 14);
        EXPECT_EQ(navigator.entries().size(), 2);
    }
    PrescriptionPreview preview;
};

TEST_F(PrescriptionPreviewTest, AfterFiveSecondsTheNextPlayerReplacesTheCurrentOne) {
    EXPECT_EQ(preview.timeText(), "0:05");
    const quint64 playerId = navigator.entries().at(1).id;
    advance(4'999);
    EXPECT_EQ(preview.timeText(), "0:00");
    EXPECT_EQ(navigator.currentName(), "prescription-preview");
    advance(1);
    expectNextPlayer();
    EXPECT_NE(navigator.entries().constLast().id, playerId);
}

TEST_F(PrescriptionPreviewTest, NextArrowAndTheEndInOneTurnMoveOnOnce) {
    clock->advance(5'000);
    preview.goToNextPrescription();
    test::settle();
    expectNextPlayer();
}

TEST_F(PrescriptionPreviewTest, BackArrowReturnsToThePlayerAndTheTimerNeverFires) {
    advance(2'000);
    preview.back();
    EXPECT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
    const quint64 playerId = navigator.entries().constLast().id;
    advance(10'000);
    EXPECT_EQ(navigator.entries().constLast().id, playerId);
}

} // namespace
} // namespace voqa
