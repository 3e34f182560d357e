/*
 * Checks the audio settings state and the sheets that edit it. The provider tests use a fresh
 * state::Container each time: the default of all three flags on, each setter flipping only its own
 * flag, and the choice surviving after the last listener has gone. The sheet tests install the
 * container as the root that the QML components read, load AudioSettingsContent into a QmlScene,
 * and check that tile taps write to the store at once. The final test places the workout sheet and
 * PrescriptionAudioSettingsContent side by side and checks that each writes to its own provider.
 */
#include <QQuickStyle>
#include <gtest/gtest.h>

#include "platform/state/container.h"
#include "qml_test_support.h"
#include "voqa_components/common_widgets/prescription/providers/prescription_audio_settings.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

using namespace voqa;
using workout::AudioSettings;

namespace {

TEST(AudioSettingsTest, StartsAllOnWithItsTextForm) {
    state::Container container;
    const AudioSettings s = container.read(workout::audioSettingsControllerProvider);
    // Brace order is audioName, timingCues, formTips, matching the text form.
    EXPECT_EQ(s, (AudioSettings{true, true, true}));
    EXPECT_EQ(s.toString(), "AudioSettings(audioName: true, timingCues: true, formTips: true)");
    // `copyWith` changes only the named flag and keeps the defaults for the rest.
    EXPECT_EQ(AudioSettings{}.copyWith({.timingCues = false}).toString(),
              "AudioSettings(audioName: true, timingCues: false, formTips: true)");
}

// Each setter flips its own flag and leaves the others; a second call restores it.
TEST(AudioSettingsTest, SettersFlipOnlyTheirFlag) {
    using Setter = void (workout::AudioSettingsController::*)();
    // Each case pairs a setter, as a member pointer, with the settings expected after one call.
    struct Case {
        Setter setter;
        AudioSettings once;
    };
    const Case cases[] = {
        {&workout::AudioSettingsController::setAudioName, {false, true, true}},
        {&workout::AudioSettingsController::setTimingCues, {true, false, true}},
        {&workout::AudioSettingsController::setFormTips, {true, true, false}},
    };
    for (const Case &c : cases) {
        // A new container for each case keeps one case's flips from carrying into the next.
        state::Container container;
        auto controller = container.notifier(workout::audioSettingsControllerProvider);
        ((*controller).*c.setter)();
        EXPECT_EQ(container.read(workout::audioSettingsControllerProvider), c.once);
        ((*controller).*c.setter)();
        // The second call must restore the default, which is all three flags on.
        EXPECT_EQ(container.read(workout::audioSettingsControllerProvider), AudioSettings{});
    }
}

// Nobody listens between the player's visits: the keep-alive preferences must still be there.
TEST(AudioSettingsTest, ChoicesOutliveTheirReaders) {
    state::Container container;
    {
        // The only listener ends when this block closes; `settle` then lets pending work run
        // before the read.
        auto sub =
            container.listen(workout::audioSettingsControllerProvider, [](const auto *, const auto &) {});
        container.notifier(workout::audioSettingsControllerProvider)->setFormTips();
    }
    test::settle();
    // formTips is still off, so the state was kept with no listener in between.
    EXPECT_FALSE(container.read(workout::audioSettingsControllerProvider).formTips);
}

class AudioSettingsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        QQuickStyle::setStyle("Material");
        // QML components read this container as root; TearDown clears it after the scene is
        // destroyed.
        state::Container::setRoot(&container);
        scene = std::make_unique<test::QmlScene>(QSize(390, 844));
        // The wrapper item counts each `confirmed` signal in its `confirms` property.
        root =
            scene->load("import QtQuick\nimport Voqa.Components\nItem {\n width: 310; height: 700\n"
                        " property int confirms: 0\n"
                        " AudioSettingsContent { width: parent.width; onConfirmed: parent.confirms++ }\n}");
        ASSERT_TRUE(root);
    }
    void TearDown() override {
        scene.reset();
        state::Container::setRoot(nullptr);
    }
    // A missing checkbox records a failure and reads as unchecked.
    bool checked(const char *tile) {
        QQuickItem *box = test::findItem(scene->find(tile), "checkbox");
        EXPECT_TRUE(box) << tile;
        return box && box->property("checked").toBool();
    }
    // Taps the tile's `checkboxTarget` child, the part that takes the tap.
    void tapTile(const char *tile) { test::tap(test::findItem(scene->find(tile), "checkboxTarget")); }
    AudioSettings stored() { return container.read(workout::audioSettingsControllerProvider); }

    state::Container container;
    std::unique_ptr<test::QmlScene> scene;
    QQuickItem *root = nullptr;
};

TEST_F(AudioSettingsSheetTest, ShowsTheTextsAndThreeCheckedTiles) {
    EXPECT_EQ(scene->find("audioSettingsTitle")->property("text").toString(), "Audio Settings");
    EXPECT_EQ(scene->find("audioSettingsMessage")->property("text").toString(),
              QString::fromUtf8("Select the types of audio you\u2019d like to hear during each exercise."));
    EXPECT_EQ(scene->find("formTipsTile")->property("subtitle").toString(),
              "Guidance on setting up each exercise ");
    for (const char *tile : {"audioNameTile", "timingCuesTile", "formTipsTile"})
        EXPECT_TRUE(checked(tile)) << tile;
}

// One tap writes the new flag to the store immediately; two taps on one tile bring it back, and
// confirm only fires `confirmed`, leaving the stored flags as they were.
TEST_F(AudioSettingsSheetTest, TapsFlipTheStoredFlagAtOnceAndConfirmOnlyRunsItsAction) {
    tapTile("timingCuesTile");
    EXPECT_EQ(stored(), (AudioSettings{true, false, true}));
    EXPECT_FALSE(checked("timingCuesTile"));
    EXPECT_TRUE(checked("audioNameTile"));

    tapTile("formTipsTile");
    tapTile("formTipsTile");
    EXPECT_EQ(stored(), (AudioSettings{true, false, true}));
    EXPECT_TRUE(checked("formTipsTile"));

    test::tap(scene->find("confirmButton"));
    EXPECT_EQ(root->property("confirms").toInt(), 1);
    EXPECT_EQ(stored(), (AudioSettings{true, false, true}));
}

// The two players' sheets share their code but never their settings: a tap on one sheet flips only the
// settings of its own player.
TEST(AudioSettingsSheetsTest, EachSheetFlipsOnlyItsOwnPlayersSettings) {
    QQuickStyle::setStyle("Material");
    state::Container container;
    state::Container::setRoot(&container);
    {
        // The scene is 1600 high so that both sheets fit in the column.
        test::QmlScene scene(QSize(390, 1600));
        ASSERT_TRUE(scene.load("import QtQuick\nimport Voqa.Components\nColumn {\n width: 310\n"
                               " AudioSettingsContent { width: parent.width }\n"
                               " PrescriptionAudioSettingsContent { width: parent.width }\n}"));
        // Finds the tile inside the named sheet, so the same tile name reaches either sheet.
        auto tap = [&](const char *sheet, const char *tile) {
            test::tap(test::findItem(test::findItem(scene.find(sheet), tile), "checkboxTarget"));
        };
        auto workoutSettings = [&] { return container.read(workout::audioSettingsControllerProvider); };
        auto prescriptionSettings = [&] {
            return container.read(prescriptionAudioSettingsControllerProvider);
        };

        tap("audioSettingsContent", "timingCuesTile");
        EXPECT_EQ(workoutSettings(), (AudioSettings{true, false, true}));
        // Flipping timingCues on the workout sheet leaves the prescription settings at their
        // default.
        EXPECT_EQ(prescriptionSettings(), AudioSettings{});

        tap("prescriptionAudioSettings", "formTipsTile");
        tap("prescriptionAudioSettings", "audioNameTile");
        // formTips and audioName are off only in the prescription settings; the workout settings
        // keep their earlier change.
        EXPECT_EQ(prescriptionSettings(), (AudioSettings{false, true, false}));
        EXPECT_EQ(workoutSettings(), (AudioSettings{true, false, true}));
        // The prescription sheet's own checkbox reflects its store.
        EXPECT_FALSE(test::findItem(test::findItem(scene.find("prescriptionAudioSettings"), "formTipsTile"),
                                    "checkbox")
                         ->property("checked")
                         .toBool());
    }
    // The root is cleared only after the scene's block has ended, so no scene item is alive
    // without it.
    state::Container::setRoot(nullptr);
}

} // namespace
