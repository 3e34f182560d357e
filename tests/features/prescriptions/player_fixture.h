/*
 * Builds the player tests' world without a window: a state container whose prescription list is
 * overridden to five fixed exercises and made the root container, plus a navigator, a manual clock
 * and a media factory. The factory records each source it opens in `opened` and hands out
 * RecordingMedia writing to `log`. SetUp opens the list page and waits for the list to finish
 * loading, so each test starts with the list in hand. `advance` moves the clock and then settles
 * the work it started. TearDown clears the root so no later test reaches this fixture's container.
 */
#pragma once

// The prescription player's surroundings without a window: a container holding a given list of
// prescriptions, a navigator, a manual clock and recording media.

#include "platform/clock/countdown_clock.h"
#include "platform/navigation/navigator.h"
#include "platform/state/state.h"
#include "recording_media.h"
#include "test_support.h"
#include "voqa_components/common_widgets/prescription/prescription_page.h"
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
#include "voqa_components/features/prescriptions/prescriptions_page.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/services/module_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voqa::test {

// Every text field is derived from the id, so tests can tell exercises apart by name or by media
// file name. For id 13 the video ends in video-13.mp4 and the two clips in name-13.mp3 and
// tip-13.mp3, which is what playlistFiles reports.
inline api::PrescribedExercise exerciseOf(std::int64_t id, std::int64_t seconds) {
    api::PrescribedExercise e;
    e.id = id;
    e.name = "exercise " + std::to_string(id);
    e.recommendedDuration = seconds;
    e.exerciseVideo = "http://127.0.0.1:1/video-" + std::to_string(id) + ".mp4";
    e.exerciseAudioName = "http://127.0.0.1:1/name-" + std::to_string(id) + ".mp3";
    e.exerciseAudioCue = "http://127.0.0.1:1/tip-" + std::to_string(id) + ".mp3";
    e.exerciseCues = {{1, id, "first cue"}, {2, id, "second cue"}};
    return e;
}

// Three segments of 2, 1 and 2 exercises with the ids 11 .. 15 (global index + 11).
inline std::vector<api::BodySegmentExercise> fivePrescriptions() {
    std::vector<api::BodySegmentExercise> segments;
    std::int64_t id = 11;
    for (int size : {2, 1, 2}) {
        api::BodySegmentExercise segment;
        segment.label = "segment";
        for (int i = 0; i < size; ++i)
            segment.prescribedExercises.push_back(exerciseOf(id++, 60));
        segments.push_back(segment);
    }
    return segments;
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set as root before anything else, so code reading through the root reaches this
        // container; TearDown undoes it.
        state::Container::setRoot(&container);
        supplyNavigator(container, &navigator);
        container.notifier(moduleClockProvider)->use(clock);
        // Each media request is recorded as its local file when one is given, else as its url, so
        // a test can check which source a player opened.
        container.notifier(exerciseMediaProvider)->use([this](const QString &localFile, const QString &url) {
            opened.push_back((localFile.isEmpty() ? url : localFile).toStdString());
            return std::make_unique<RecordingMedia>(log);
        });
        navigator.reset(PrescriptionsPage::route());
        // Players ask the list for their neighbours, so it must have settled first; the test fails
        // if it is still loading after 3000 ms.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !container.read(prescriptionsProvider).isLoading(); }, 3000));
    }
    void TearDown() override { state::Container::setRoot(nullptr); }

    // A coroutine that completes at once with the fixed list; the container's override returns it
    // as the loading task.
    static QCoro::Task<std::vector<api::BodySegmentExercise>> given() { co_return fivePrescriptions(); }

    // Advances the count-down's clock and lets the started work run.
    void advance(qint64 ms) {
        clock->advance(ms);
        settle();
    }
    // Reduces a playlist to its clips' file names, e.g. name-13.mp3, so comparisons ignore the
    // rest of each address.
    std::vector<std::string> playlistFiles(const media::AudioPlaylist &playlist) const {
        std::vector<std::string> files;
        for (const QUrl &url : playlist.sources())
            files.push_back(url.fileName().toStdString());
        return files;
    }

    // Declared before `list`, so the container exists when `list` subscribes to it; the override
    // replaces the real fetch with given().
    state::Container container{{prescriptionsProvider.overrideWith([](state::Ref &) { return given(); })}};
    // Holds the list as the list page does under the player.
    state::Subscription list = container.listen(prescriptionsProvider, [](const auto *, const auto &) {});
    navigation::Navigator navigator;
    // Handed to the container through moduleClockProvider; nothing counts down until a test calls
    // advance or clock->advance.
    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    MediaLog log;
    std::vector<std::string> opened;
};

} // namespace voqa::test
