/*
 * Tests PrescriptionPlayer and PrescriptionPreview on the player fixture, driving them directly
 * rather than through QML: a player is given its exercise and index, then componentComplete starts
 * it. The player tests check which source is opened and the playlist built from the prescription
 * audio settings. They also check that the end or the next control opens one preview of the next
 * exercise, wrapping from the last to the first, and that previous replaces the player only when
 * an exercise comes before it. The preview tests push a player and a preview of index 3, then
 * check what the five-second wait, the next arrow or the back arrow leads to.
 */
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
        // Setters run before componentComplete, as QML applies properties before completion;
        // settle lets the started work run.
        auto player = std::make_unique<PrescriptionPlayer>();
        player->setExercise(exercise);
        player->setIndex(index);
        player->componentComplete();
        test::settle();
        return player;
    }
    // Calls a no-argument setter of the prescription audio settings controller through a member
    // pointer, so one helper serves every toggle.
    void flip(void (PrescriptionAudioSettingsController::*setter)()) {
        (container.notifier(prescriptionAudioSettingsControllerProvider).get()->*setter)();
    }
};

// Its video from the cached file when there is one, else from the exercise's address.
TEST_F(PrescriptionPlayerTest, PlaysItsExerciseFromTheCachedFileOrTheAddress) {
    // One pass without a cached file and one with, each on a fresh player with `opened` cleared,
    // so each pass sees exactly one open.
    for (const QString &file : {QString(), QStringLiteral("/cache/video-13.mp4")}) {
        opened.clear();
        auto player = std::make_unique<PrescriptionPlayer>();
        player->setExercise(exerciseOf(13, 60));
        player->setIndex(2);
        player->setLocalFile(file);
        player->componentComplete();
        test::settle();
        EXPECT_EQ(opened, std::vector<std::string>{file.isEmpty() ? "http://127.0.0.1:1/video-13.mp4"
                                                                  : "/cache/video-13.mp4"});
        EXPECT_EQ(player->videoState(), ExerciseVideo::Ready);
        EXPECT_TRUE(player->playing());
        // A 60 s recommended duration shows as 1:00 before the clock moves.
        EXPECT_EQ(player->timeText(), "1:00");
        EXPECT_EQ(playlistFiles(player->playlist()), (std::vector<std::string>{"name-13.mp3", "tip-13.mp3"}));
        EXPECT_EQ(player->cues(), (QStringList{"first cue", "second cue"}));
    }
}

// Its own settings, read when it builds its playlist: never the session's.
TEST_F(PrescriptionPlayerTest, ThePlaylistFollowsThePrescriptionSettings) {
    // The prescription setter drops the name clip, while the session's form-tips setter changes
    // nothing here, so the playlist holds the tip alone.
    flip(&PrescriptionAudioSettingsController::setAudioName);
    container.notifier(workout::audioSettingsControllerProvider)->setFormTips();
    auto player = play(exerciseOf(13, 60), 2);
    EXPECT_EQ(playlistFiles(player->playlist()), std::vector<std::string>{"tip-13.mp3"});

    // Changes made while the sheet is open are read once it closes: the name comes back and the
    // tip goes, leaving name-13.mp3.
    player->openAudioSettings();
    flip(&PrescriptionAudioSettingsController::setAudioName);
    flip(&PrescriptionAudioSettingsController::setFormTips);
    player->closeAudioSettings();
    test::settle();
    EXPECT_EQ(playlistFiles(player->playlist()), std::vector<std::string>{"name-13.mp3"});
}

TEST_F(PrescriptionPlayerTest, EndShowsThePreviewOfTheNextAndTheLastWrapsToTheFirst) {
    struct Case {
        int index;
        int nextIndex;
        std::int64_t nextId;
    } cases[] = {{2, 3, 14}, {4, 0, 11}};
    for (const Case &c : cases) {
        // Resets the stack on each pass, so one case's preview does not stay under the next.
        navigator.reset(PrescriptionsPage::route());
        auto player = play(exerciseOf(11 + c.index, 10), c.index);
        // The exercise lasts 10 s, so 10,000 ms reaches its end.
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
    // Next comes in the same turn as the reported end; the two together must open a single
    // preview.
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
    EXPECT_FALSE(player->playing());
    // 60 s less the 5 s advanced: next leaves the time where it stopped.
    EXPECT_EQ(player->timeText(), "0:55");
    // Exactly one pause and one stop, so next does not repeat its media calls.
    EXPECT_EQ(log.count("video pause"), 1);
    EXPECT_EQ(log.count("audio stop"), 1);
    EXPECT_EQ(navigator.currentName(), "prescription-preview");
}

TEST_F(PrescriptionPlayerTest, HandedOverEndSignalsInsteadOfThePreviewOncePerTurn) {
    int completions = 0;
    auto player = std::make_unique<PrescriptionPlayer>();
    player->setExercise(exerciseOf(99, 10));
    // Handing over the end makes the player emit ended instead of pushing a preview.
    player->setHandsOverEnd(true);
    QObject::connect(player.get(), &PrescriptionPlayer::ended, [&] { ++completions; });
    player->componentComplete();
    test::settle();
    // With no index set it reports no previous, and the goToPrevious below leaves the stack as it
    // was.
    EXPECT_FALSE(player->hasPrevious());
    player->goToPrevious();
    // The end and a next in one turn yield one ended; a next in a later turn yields another.
    clock->advance(10'000);
    player->next();
    test::settle();
    EXPECT_EQ(completions, 1);
    player->next();
    test::settle();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(navigator.names(), QStringList{"prescriptions"});
}

TEST_F(PrescriptionPlayerTest, PreviousReplacesThePlayerOnlyWhenThereIsOne) {
    // The first player's route is pushed, so the stack shows whether previous replaces anything.
    navigator.push(PrescriptionPage::route(0, 11));
    auto first = play(exerciseOf(11, 60), 0);
    EXPECT_FALSE(first->hasPrevious());
    first->goToPrevious();
    EXPECT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
    first->restart(); // a single tap still restarts
    EXPECT_TRUE(first->playing());

    auto third = play(exerciseOf(13, 60), 2);
    EXPECT_TRUE(third->hasPrevious());
    // Two calls, as a double tap: index 2's previous is index 1, id 12, which replaces the
    // player's route.
    third->goToPrevious();
    third->goToPrevious();
    EXPECT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
    const QVariantMap props = navigator.entries().constLast().route.properties;
    EXPECT_EQ(props.value("prescriptionIndex").toInt(), 1);
    EXPECT_EQ(props.value("exerciseId").toLongLong(), 12);
    EXPECT_EQ(navigator.entries().size(), 2) << "replaced, not stacked";
}

class PrescriptionPreviewTest : public test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The stack as a player at index 2 leaves it at its end: the list, the player, then the
        // preview of index 3, id 14.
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
    // One millisecond short of five seconds shows 0:00 but still waits; the last millisecond moves
    // on.
    advance(4'999);
    EXPECT_EQ(preview.timeText(), "0:00");
    EXPECT_EQ(navigator.currentName(), "prescription-preview");
    advance(1);
    expectNextPlayer();
    // A new entry id shows that the player route was replaced by a new one rather than the old
    // entry being kept.
    EXPECT_NE(navigator.entries().constLast().id, playerId);
}

TEST_F(PrescriptionPreviewTest, NextArrowAndTheEndInOneTurnMoveOnOnce) {
    // The wait's end and the next arrow fall in one turn; the size check in expectNextPlayer shows
    // only one player follows.
    clock->advance(5'000);
    preview.goToNextPrescription();
    test::settle();
    expectNextPlayer();
}

TEST_F(PrescriptionPreviewTest, BackArrowReturnsToThePlayerAndTheTimerNeverFires) {
    // After back, twice the remaining wait passes and the player's entry stays the same, so the
    // closed preview's timer moves nothing.
    advance(2'000);
    preview.back();
    EXPECT_EQ(navigator.names(), (QStringList{"prescriptions", "prescription"}));
    const quint64 playerId = navigator.entries().constLast().id;
    advance(10'000);
    EXPECT_EQ(navigator.entries().constLast().id, playerId);
}

} // namespace
} // namespace voqa
