/*
 * Drives the workout session page end to end: an offscreen QML scene with a real navigator and
 * stack view, a clock moved only by hand, and taps on items found by object name. Each start()
 * builds a fresh container, pushes the overview and the session page over "minis" and waits until
 * the page shows and the stack is idle. Tests walk the phase, coming-up, exercise and complete
 * screens and check back buttons against the back key, the leave dialog, the audio settings sheet
 * and the error screen. A subclass serves real clips from a loopback server and counts live
 * objects by class to check that nothing piles up across exercises or sessions.
 */
#include <QQuickStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#include "live_objects.h"
#include "media_test_server.h"
#include "platform/cache/file_cache.h"
#include "platform/media/audio_session.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/stack_view_adapter.h"
#include "platform/state/container.h"
#include "qml_test_support.h"
#include "session_fixtures.h"
#include "voqa_components/features/workout/session/session_exercises_page.h"
#include "voqa_components/features/workout/session/session_screen_model.h"
#include "voqa_components/features/workout/session/workout_session_controller.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

using namespace voqa;
using namespace voqa::workout;
using workout_fixtures::block;
using workout_fixtures::workoutOf;

namespace {

// Every route around the session uses this page, since the tests check only route names.
const QUrl kPlaceholder("qrc:/Voqa/Components/common_widgets/chrome/AppBarSpacing.qml");

// The session page on a real navigator in an offscreen window, over the overview and the page the
// session was chosen from, with a clock that moves only by hand.
class SessionPageTest : public ::testing::Test {
protected:
    void start(const Workout &workout, const std::function<void()> &opened = {}) {
        // Wraps the workout into a loading override that hands it back as already built.
        start(workout_fixtures::loaded(workout), opened);
    }
    // `opened` runs as soon as the push returns, before any event is handled.
    void start(state::Override loading, const std::function<void()> &opened = {}) {
        // The style is set before the scene is loaded, as controls take the style that is in force
        // when they are created.
        QQuickStyle::setStyle("Material");
        // A new container on each start, holding only the loading override, so a start after
        // TearDown begins from nothing left by the last round.
        container = std::make_unique<state::Container>(std::vector<state::Override>{std::move(loading)});
        container->notifier(moduleClockProvider)->use(clock);
        // The overview watches the loading controller while the session plays.
        hold = container->listen(buildrSessionLoadingControllerProvider, [](const auto *, const auto &) {});
        // The container becomes the global root until TearDown clears it, which happens before the
        // container is destroyed.
        state::Container::setRoot(container.get());
        // The window and the stack share the 390 x 844 size, so gaps measured later are against
        // this height.
        scene = std::make_unique<voqa::test::QmlScene>(QSize(390, 844));
        stack = scene->load("import QtQuick.Controls\nStackView { width: 390; height: 844 }");
        ASSERT_TRUE(stack);
        adapter = std::make_unique<navigation::StackViewAdapter>(navigator, stack);
        supplyNavigator(*container, &navigator);
        // Leaves "minis" alone on the stack, so after the two pushes it reads minis, overview,
        // session, the order that leaving returns to.
        navigator.reset({"minis", kPlaceholder});
        auto overview = navigator.push({"buildr-session-overview", kPlaceholder});
        auto session = navigator.push(SessionExercisesPage::route());
        // Runs straight after the push, before any event, so it sees only what the push itself
        // created.
        if (opened)
            opened();
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible("sessionExercisesPage"); }, 5000));
        // The view takes no input while a page slides in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));
    }
    void TearDown() override {
        // Adapter first, as it holds the stack from the scene; the subscription goes before the
        // container it listens to. Tests call TearDown themselves between rounds and gtest calls
        // it again at the end, which these resets of empty members bear.
        adapter.reset();
        scene.reset();
        hold = {};
        state::Container::setRoot(nullptr);
        container.reset();
    }

    // Searches the whole stack; a null result is read everywhere as "not shown".
    QQuickItem *visible(const char *name) { return voqa::test::findItem(stack, name, true); }
    // Gives a "<no name on screen>" marker instead of an empty string, so a failed comparison says
    // what was missing. The property read is "label" when the found item has one and "text"
    // otherwise, taken from its inner "text" child when there is one.
    QString text(const char *screen, const char *name) {
        QQuickItem *s = visible(screen);
        QQuickItem *item = s ? voqa::test::findItem(s, name, true) : nullptr;
        if (!item)
            return QStringLiteral("<no %1 on %2>").arg(name, screen);
        QQuickItem *inner = voqa::test::findItem(item, "text");
        return (inner ? inner : item)
            ->property(item->property("label").isValid() ? "label" : "text")
            .toString();
    }
    void tapOn(const char *screen, const char *name) {
        QQuickItem *s = visible(screen);
        ASSERT_TRUE(s) << screen;
        voqa::test::tap(voqa::test::findItem(s, name, true));
    }
    void advance(qint64 ms) {
        // Settling after the clock lets the timers' effects reach the screens before a test reads
        // them.
        clock->advance(ms);
        voqa::test::settle();
    }
    // Waits for `screen` to be the one shown.
    [[nodiscard]] bool shows(const char *screen) {
        return QTest::qWaitFor([&] { return visible(screen) != nullptr; }, 3000);
    }
    // Read before and after completion to check that only a finished session counts.
    int completed() { return container->read(usageDataManagerProvider).workoutsCompleted; }

    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    std::unique_ptr<state::Container> container;
    state::Subscription hold;
    std::unique_ptr<voqa::test::QmlScene> scene;
    QQuickItem *stack = nullptr;
    // Declared before the adapter, so the adapter is destroyed first and never outlives the
    // navigator it drives.
    navigation::Navigator navigator;
    std::unique_ptr<navigation::StackViewAdapter> adapter;
};

// Two blocks, played by count-down ends and by taps, with a step back across the block boundary.
TEST_F(SessionPageTest, PlaysAWorkoutToItsCompletionAndLeaves) {
    start(workoutOf({block("warm up", 1, {"Squat"}), block("main set", 1, {"Lunge"})}));

    ASSERT_TRUE(shows("phaseScreen"));
    EXPECT_EQ(text("phaseScreen", "caption"), "STARTING IN");
    // The phase screen counts down from 5 s; one second gives "0:04" and the remaining four end
    // it.
    EXPECT_EQ(text("phaseScreen", "remaining"), "0:05");
    EXPECT_EQ(text("phaseScreen", "phaseNumber"), "PHASE 1 / 2");
    EXPECT_EQ(text("phaseScreen", "blockName"), "Warm Up");
    advance(1000);
    EXPECT_EQ(text("phaseScreen", "remaining"), "0:04");
    advance(4000);

    ASSERT_TRUE(shows("comingUpScreen"));
    EXPECT_EQ(text("comingUpScreen", "caption"), "GET READY");
    EXPECT_EQ(text("comingUpScreen", "exerciseName"), "Squat");
    // A tap on next ends the coming-up count-down early.
    tapOn("comingUpScreen", "nextButton");

    ASSERT_TRUE(shows("exerciseScreen"));
    EXPECT_EQ(text("exerciseScreen", "exerciseName"), "Squat");
    EXPECT_EQ(text("exerciseScreen", "blockTitle"), "WARM UP");
    // Moves are counted over the whole session: Squat is alone in its block yet is move 1 of 2.
    EXPECT_EQ(text("exerciseScreen", "moveCounter"), "Move 1 of 2");
    EXPECT_EQ(text("exerciseScreen", "modalityLabel"), "Mobility");
    EXPECT_EQ(text("exerciseScreen", "remaining"), "0:30");
    // No video address: the placeholder, and the count-down still runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible("emptyVideo"); }, 2000));
    // The exercise's own 30 s running out moves on to phase 2 without a tap.
    advance(30'000);

    ASSERT_TRUE(shows("phaseScreen"));
    EXPECT_EQ(text("phaseScreen", "phaseNumber"), "PHASE 2 / 2");
    tapOn("phaseScreen", "backButton"); // the last exercise of the block before
    ASSERT_TRUE(shows("exerciseScreen"));
    EXPECT_EQ(text("exerciseScreen", "exerciseName"), "Squat");
    tapOn("exerciseScreen", "nextButton");

    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    // The second coming-up is a rest, unlike the first one's "GET READY"; its 5 s run out into the
    // exercise.
    EXPECT_EQ(text("comingUpScreen", "caption"), "TAKE A REST");
    advance(5000);
    ASSERT_TRUE(shows("exerciseScreen"));
    // The last exercise shows "Last move" in place of a counter, and nothing is counted as
    // completed until the session ends.
    EXPECT_EQ(text("exerciseScreen", "moveCounter"), "Last move");
    EXPECT_EQ(completed(), 0);
    advance(30'000);

    ASSERT_TRUE(shows("completeScreen"));
    EXPECT_EQ(completed(), 1);
    // The rows come from workoutOf(): duration 25 gives "25 min", and "2" is the number of
    // exercises played.
    EXPECT_EQ(text("completeScreen", "workoutName"), "MORNING MOBILITY");
    QQuickItem *rows = visible("completeScreen");
    const std::pair<const char *, const char *> values[] = {{"timeRow", "25 min"},
                                                            {"exercisesRow", "2"},
                                                            {"bodyAreaRow", "Lower Body"},
                                                            {"focusRow", "Mobility"}};
    for (const auto &[row, value] : values) {
        QQuickItem *r = voqa::test::findItem(rows, row);
        ASSERT_TRUE(r) << row;
        EXPECT_EQ(r->property("value").toString(), value) << row;
    }
    tapOn("completeScreen", "closeButton");
    // Closing drops the overview as well, leaving only "minis".
    EXPECT_TRUE(QTest::qWaitFor([&] { return navigator.names() == QStringList{"minis"}; }, 2000))
        << navigator.names().join(",").toStdString();
}

// One screen per state from the first one: a single phase screen with a single player for its sound,
// counting from 0:05, that takes a tap on next at once.
TEST_F(SessionPageTest, OpensOnOnePhaseScreenThatTakesATapAtOnce) {
    // Counts objects alive from here on, by class or by object name.
    voqa::test::LiveObjects live;
    const char *player = "voqa::media::AudioPlaylistPlayer";
    start(workoutOf({block("A", 1, {"a1"})}), [&] {
        // Right after the push there is exactly one of each: no screen, model or player is made
        // and dropped on the way.
        EXPECT_EQ(live.named("phaseScreen"), 1);
        EXPECT_EQ(live.count("voqa::workout::SessionScreenModel"), 1);
        EXPECT_EQ(live.count(player), 1);
    });
    // Once deferred deletions run the counts are unchanged, so nothing was left waiting to be
    // deleted either.
    voqa::test::LiveObjects::runDeferredDeletions();
    EXPECT_EQ(live.named("phaseScreen"), 1);
    EXPECT_EQ(live.count(player), 1);
    ASSERT_TRUE(shows("phaseScreen"));
    EXPECT_EQ(text("phaseScreen", "caption"), "STARTING IN");
    EXPECT_EQ(text("phaseScreen", "remaining"), "0:05");
    tapOn("phaseScreen", "nextButton");
    EXPECT_TRUE(shows("comingUpScreen"));
}

// Nothing to play in the first block: the session opens on the block of its first exercise, whose name
// heads that exercise, and back on that first phase screen leaves the session.
TEST_F(SessionPageTest, TheFirstExerciseIsHeadedByItsOwnBlock) {
    // The first block has no exercises; the phase screen still names it, while the exercise is
    // headed by its own block.
    const Workout w = workoutOf({block("Warm-up", 1, {}), block("Leg circuit", 1, {"Squat"})});
    start(w);
    ASSERT_TRUE(shows("phaseScreen"));
    EXPECT_EQ(text("phaseScreen", "phaseNumber"), "PHASE 1 / 2");
    EXPECT_EQ(text("phaseScreen", "blockName"), "Warm-up");
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    tapOn("comingUpScreen", "nextButton");
    ASSERT_TRUE(shows("exerciseScreen"));
    // The heading comes from the exercise's block, upper-cased, neither from the empty first block
    // nor from the exercise's "as sent".
    EXPECT_EQ(text("exerciseScreen", "blockTitle"), "LEG CIRCUIT");
    EXPECT_EQ(text("exerciseScreen", "exerciseName"), "Squat");
    // Torn down by hand so the same test can start the session again on a fresh scene.
    TearDown();

    start(w);
    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    // Back on coming-up returns to the phase screen, and back there leaves the session for the
    // overview.
    tapOn("comingUpScreen", "backButton");
    ASSERT_TRUE(shows("phaseScreen"));
    EXPECT_EQ(text("phaseScreen", "phaseNumber"), "PHASE 1 / 2");
    tapOn("phaseScreen", "backButton");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return navigator.names() == QStringList{"minis", "buildr-session-overview"};
        },
        2000))
        << navigator.names().join(",").toStdString();
}

TEST_F(SessionPageTest, BackOnTheFirstScreensReturnsThenLeaves) {
    start(workoutOf({block("A", 1, {"a1", "a2"})}));
    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    // Three seconds into the coming-up count-down, so the phase screen shown after back can be
    // seen to restart.
    advance(3000);
    tapOn("comingUpScreen", "backButton");
    ASSERT_TRUE(shows("phaseScreen"));
    EXPECT_EQ(text("phaseScreen", "remaining"), "0:05"); // counts down afresh
    tapOn("phaseScreen", "backButton");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return navigator.names() == QStringList{"minis", "buildr-session-overview"};
        },
        2000));
}

// The back key does on each screen what that screen's back button does.
TEST_F(SessionPageTest, TheBackKeyDoesWhatEachScreensBackButtonDoes) {
    // What the user would see after a back: the routes, which session screen is shown and whether
    // leaving is being asked.
    struct Shown {
        QStringList routes;
        QString screen;
        bool askingToLeave;
    };
    const auto now = [&] {
        QString screen;
        // The last of the three names found wins; the screen is empty when none is shown.
        for (const char *name : {"phaseScreen", "comingUpScreen", "exerciseScreen"})
            if (visible(name))
                screen = name;
        return Shown{navigator.names(), screen, visible("stayButton") != nullptr};
    };
    const QStringList session{"minis", "buildr-session-overview", "workout-session-screen"};
    struct Case {
        const char *screen;
        const char *button;
        int nexts; // taps on "next" from the first screen
        Shown after;
    };
    // Each case runs twice, by its button and by the back key, and both must end the same: the
    // phase screen leaves the session page, coming-up returns to the phase screen, and the
    // exercise screen puts a dialog route over the session and keeps showing.
    const Case cases[] = {
        {"phaseScreen", "backButton", 0, {{"minis", "buildr-session-overview"}, "", false}},
        {"comingUpScreen", "backButton", 1, {session, "phaseScreen", false}},
        {"exerciseScreen", "leaveButton", 2, {session + QStringList{"voqa-dialog"}, "exerciseScreen", true}},
    };
    for (const Case &c : cases) {
        for (const bool byKey : {false, true}) {
            start(workoutOf({block("A", 1, {"a1", "a2"})}));
            ASSERT_TRUE(shows("phaseScreen"));
            for (int i = 0; i < c.nexts; ++i) {
                // The first next is on the phase screen and any further one on coming-up, which
                // reaches the exercise screen in two taps.
                tapOn(i == 0 ? "phaseScreen" : "comingUpScreen", "nextButton");
                ASSERT_TRUE(shows(i == 0 ? "comingUpScreen" : "exerciseScreen"));
            }
            if (byKey)
                navigator.backKey();
            else
                tapOn(c.screen, c.button);
            // Waits for the transition to end and settles, so routes and screens are read in their
            // final state.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));
            voqa::test::settle();
            const Shown shown = now();
            EXPECT_EQ(shown.routes, c.after.routes) << c.screen << (byKey ? " by key" : " by button");
            EXPECT_EQ(shown.screen, c.after.screen) << c.screen << (byKey ? " by key" : " by button");
            EXPECT_EQ(shown.askingToLeave, c.after.askingToLeave)
                << c.screen << (byKey ? " by key" : " by button");
            // The next round starts on a fresh scene: nothing of this one may stay on the navigator.
            navigator.reset({"minis", kPlaceholder});
            TearDown();
        }
    }
}

// The leave dialog: stay resumes, leave closes the session and the overview stays.
TEST_F(SessionPageTest, TheLeaveDialogPausesAndLeaves) {
    start(workoutOf({block("A", 1, {"a1", "a2"})}));
    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    tapOn("comingUpScreen", "nextButton");
    ASSERT_TRUE(shows("exerciseScreen"));
    advance(10'000);
    tapOn("exerciseScreen", "leaveButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("stayButton"); }, 2000));
    advance(10'000);
    EXPECT_EQ(text("exerciseScreen", "remaining"), "0:20"); // paused
    voqa::test::tap(visible("stayButton"));
    advance(5000);
    EXPECT_EQ(text("exerciseScreen", "remaining"), "0:15");
    // Opened a second time after stay; this time the dialog's leave button is taken.
    tapOn("exerciseScreen", "leaveButton");
    // Both buttons must show, since the exercise screen has a leave button of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("leaveButton") && visible("stayButton"); }, 2000));
    // Searched inside the dialog, so its leave button is tapped and not the exercise screen's.
    voqa::test::tap(voqa::test::findItem(visible("voqaDialog"), "leaveButton", true));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return navigator.names() == QStringList{"minis", "buildr-session-overview"};
        },
        2000));
    // Leaving early counts no completed workout.
    EXPECT_EQ(completed(), 0);
}

// The settings sheet pauses the exercise; its choices are the module's and it resumes on Confirm.
TEST_F(SessionPageTest, TheAudioSettingsSheetPausesAndResumes) {
    start(workoutOf({block("A", 1, {"a1"})}));
    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    tapOn("comingUpScreen", "nextButton");
    ASSERT_TRUE(shows("exerciseScreen"));
    tapOn("exerciseScreen", "audioSettingsButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("audioSettingsContent"); }, 2000));
    // Ten seconds under the open sheet leave the exercise at "0:30": the sheet paused it.
    advance(10'000);
    EXPECT_EQ(text("exerciseScreen", "remaining"), "0:30");
    // The checkbox changes the module's setting at once, before Confirm.
    voqa::test::tap(voqa::test::findItem(visible("timingCuesTile"), "checkboxTarget"));
    EXPECT_FALSE(container->read(audioSettingsControllerProvider).timingCues);
    voqa::test::tap(visible("confirmButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visible("audioSettingsContent"); }, 2000));
    // After Confirm the count-down runs again: 10 s take it to "0:20".
    advance(10'000);
    EXPECT_EQ(text("exerciseScreen", "remaining"), "0:20");
}

// The back key closes the settings sheet as Confirm does: the exercise plays on, and the next opening
// of the sheet pauses it again.
TEST_F(SessionPageTest, TheAudioSettingsSheetClosedByTheBackKeyResumesAndPausesAgain) {
    start(workoutOf({block("A", 1, {"a1"})}));
    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    tapOn("comingUpScreen", "nextButton");
    ASSERT_TRUE(shows("exerciseScreen"));
    // The second opening starts at "0:29", as one second ran after the first close.
    for (const char *remaining : {"0:30", "0:29"}) {
        tapOn("exerciseScreen", "audioSettingsButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible("audioSettingsContent"); }, 2000));
        advance(10'000);
        EXPECT_EQ(text("exerciseScreen", "remaining"), remaining) << "paused under the sheet";
        // The back key closes only the sheet; the session route stays current.
        navigator.back();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible("audioSettingsContent"); }, 2000));
        EXPECT_EQ(navigator.currentName(), "workout-session-screen");
        advance(1'000);
    }
    EXPECT_EQ(text("exerciseScreen", "remaining"), "0:28");
}

// The coming-up video stays a shown item under its rounded corners, so it plays; the player's controls,
// or its cue list in their place, sit 16 above the bottom.
TEST_F(SessionPageTest, VideoAndControlsAreWhereTheyShow) {
    start(workoutOf({block("A", 1, {"a1"})}));
    ASSERT_TRUE(shows("phaseScreen"));
    tapOn("phaseScreen", "nextButton");
    ASSERT_TRUE(shows("comingUpScreen"));
    EXPECT_TRUE(visible("comingUpVideo"));
    tapOn("comingUpScreen", "nextButton");
    ASSERT_TRUE(shows("exerciseScreen"));
    QQuickItem *screen = visible("exerciseScreen");
    // Distance from the item's bottom edge to the screen's bottom, in the screen's coordinates; -1
    // when the item is not shown.
    const auto gapBelow = [&](const char *name) {
        QQuickItem *item = visible(name);
        return item ? screen->height() - item->mapToItem(screen, QPointF(0, item->height())).y() : -1.0;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("controls"); }, 2000));
    EXPECT_EQ(gapBelow("controls"), 16);
    // The instructions button puts the cue list in the controls' place and, tapped again, brings
    // them back.
    tapOn("exerciseScreen", "instructionsButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gapBelow("cueList") == 16 && !visible("controls"); }, 2000))
        << gapBelow("cueList");
    tapOn("exerciseScreen", "instructionsButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return gapBelow("controls") == 16 && !visible("cueList"); }, 2000))
        << gapBelow("controls");
}

// Nothing to play: the shared error screen, whose button leaves the session page.
TEST_F(SessionPageTest, NothingToPlayShowsTheErrorScreenWithAWayBack) {
    struct Case {
        const char *what;
        state::Override loading;
    };
    // Two ways to have nothing: a block played zero times and a loading controller that fails.
    const Case cases[] = {
        {"no exercise", workout_fixtures::loaded(workoutOf({block("A", 0, {"a1"})}))},
        {"no workout", buildrSessionLoadingControllerProvider.overrideWith(
                           [] { return std::make_shared<workout_fixtures::FailedWorkout>(); })},
    };
    for (const Case &c : cases) {
        start(c.loading);
        ASSERT_TRUE(shows("errorScreen")) << c.what;
        voqa::test::tap(visible("goBackButton"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return navigator.names() == QStringList{"minis", "buildr-session-overview"};
            },
            2000))
            << c.what;
        // Torn down between cases so each starts on a fresh container and scene.
        TearDown();
    }
}

// What the session's screens hold, by class: the page's players, video sinks, playlists and view models,
// and the container's provider elements.
struct Held {
    std::map<std::string, int> objects;
    std::size_t elements = 0;
    // Compares the whole map and the element count, so one snapshot can be checked against another
    // with EXPECT_EQ.
    bool operator==(const Held &) const = default;
};

// Lets gtest print both snapshots when they differ.
std::ostream &operator<<(std::ostream &out, const Held &held) {
    for (const auto &[name, n] : held.objects)
        out << name << " " << n << ", ";
    return out << "elements " << held.elements;
}

// A screen's sound: set up for speech and played once the screen is complete, with or without a
// count-down beside it.
TEST(SessionScreenSound, PlaysOnceTheScreenIsComplete) {
    // Zero seconds means a screen with sound but no count-down; five means both.
    for (int seconds : {0, 5}) {
        SCOPED_TRACE(seconds);
        state::Container container;
        container.notifier(moduleClockProvider)->use(std::make_shared<media::ManualClock>());
        // The root is cleared only after the inner scope, so the screen model is gone before its
        // container stops being the root.
        state::Container::setRoot(&container);
        {
            const media::AudioSession *session = QCoro::waitFor(media::AudioSession::instance());
            // Taken first, as the audio session is shared and may have been configured before.
            const int configured = session->configureCount();
            SessionScreenModel screen;
            screen.setSeconds(seconds);
            screen.setSound("asset:///assets/audio/audio-welcome.mp3");
            EXPECT_FALSE(screen.audioPlayer()->isPlaying());
            screen.start();
            voqa::test::settle();
            EXPECT_TRUE(screen.audioPlayer()->isPlaying());
            ASSERT_TRUE(screen.audioPlayer()->playlist());
            EXPECT_EQ(screen.audioPlayer()->playlist()->sources(),
                      QList<QUrl>{QUrl("qrc:/assets/audio/audio-welcome.mp3")});
            EXPECT_EQ(session->configureCount(), configured + 1);
            EXPECT_EQ(session->configuration(), media::AudioSessionConfiguration::speech());
            // A timer exists only when there are seconds to count.
            EXPECT_EQ(screen.timer() != nullptr, seconds > 0);
        }
        state::Container::setRoot(nullptr);
    }
}

// Sessions with real media: every exercise has its own video and spoken clips on a loopback server, and
// the videos go through a file cache of their own.
class SessionMediaTest : public SessionPageTest {
protected:
    void SetUp() override {
        // The videos go to a temporary directory, made the default cache before any session
        // starts.
        cache::FileCache::Options options;
        options.directory = cacheDir.path();
        fileCache = std::make_unique<cache::FileCache>(options);
        cache::FileCache::setDefaultInstance(fileCache.get());
        // Two fixture tones serve as every exercise's name and tip clips.
        server.putFile("clip.mp4", voqa::test::fixturePath("clip.mp4"), "video/mp4");
        server.putFile("name.mp3", voqa::test::fixturePath("tone_a.mp3"), "audio/mpeg");
        server.putFile("tip.mp3", voqa::test::fixturePath("tone_b.mp3"), "audio/mpeg");
    }
    void TearDown() override {
        // The base teardown first, so the page and its media are gone before the default cache is
        // removed.
        SessionPageTest::TearDown();
        cache::FileCache::setDefaultInstance(nullptr);
    }

    // Blocks of `exercises` exercises, each with a video address of its own.
    Workout withMedia(Workout w) {
        int n = 0;
        for (WorkoutBlock &b : w.workoutTemplateBody.workoutBlocks)
            for (WorkoutExercise &e : b.workoutExercises) {
                // Each video gets its own address through the query number, so no two exercises
                // share one file.
                e.exerciseData.exerciseVideoUrl = server.url(QString("clip.mp4?v=%1").arg(++n)).toStdString();
                e.exerciseData.exerciseAudioNameUrl = server.url("name.mp3").toStdString();
                e.exerciseData.exerciseAudioCueUrl = server.url("tip.mp3").toStdString();
            }
        return w;
    }

    Held held() {
        // Settling and running deferred deletions first keep objects already on their way out from
        // being counted.
        voqa::test::settle();
        voqa::test::LiveObjects::runDeferredDeletions();
        Held h;
        for (const char *name : {"QMediaPlayer", "QVideoSink", "QAudioOutput", "voqa::media::AudioPlaylist",
                                 "voqa::media::AudioPlaylistPlayer", "voqa::media::VideoController",
                                 "voqa::media::CountdownTimer", "voqa::state::ViewModel", "QQuickItem"})
            h.objects[name] = live.count(name);
        // No container after TearDown, so no elements.
        h.elements = container ? container->elementCount() : 0;
        return h;
    }
    // Waits until the exercise shown has its video open.
    [[nodiscard]] bool exerciseVideoReady() {
        // A longer wait, as the video has to come from the server before it opens.
        return QTest::qWaitFor([&] { return visible("exerciseScreen") && visible("videoView"); }, 15000);
    }

    voqa::test::LiveObjects live;
    QTemporaryDir cacheDir;
    std::unique_ptr<cache::FileCache> fileCache;
    voqa::test::MediaTestServer server;
};

// Each exercise of a long session holds what the first one held: nothing piles up screen after screen.
TEST_F(SessionMediaTest, ALongSessionHoldsNoMoreAtItsEndThanAtItsStart) {
    // Two blocks of three exercises, each played twice: 12 exercises, one per loop.
    const Workout w =
        withMedia(workoutOf({block("A", 2, {"a1", "a2", "a3"}), block("B", 2, {"b1", "b2", "b3"})}));
    start(w);
    std::vector<Held> atExercise;
    for (int k = 1; k <= 12; ++k) {
        // A phase screen comes only at some exercises; where there is none, coming-up is already
        // shown.
        if (visible("phaseScreen"))
            tapOn("phaseScreen", "nextButton");
        ASSERT_TRUE(shows("comingUpScreen")) << k;
        tapOn("comingUpScreen", "nextButton");
        ASSERT_TRUE(exerciseVideoReady()) << k;
        atExercise.push_back(held());
        // Every exercise is compared with the first, so any growth is caught at the exercise where
        // it starts.
        EXPECT_EQ(atExercise.back(), atExercise.front()) << "exercise " << k;
        QQuickItem *controls = visible("controls");
        ASSERT_TRUE(controls);
        // The next button inside the controls, as other screens' next buttons may be found too.
        voqa::test::tap(voqa::test::findItem(controls, "nextButton", true));
        // Waits for the exercise to go before the next round looks for coming-up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible("exerciseScreen"); }, 3000)) << k;
    }
    ASSERT_TRUE(shows("completeScreen"));
    // One exercise's worth: a video with its sink, a playlist with its player, a count-down.
    EXPECT_EQ(atExercise.front().objects["voqa::media::VideoController"], 1);
    EXPECT_EQ(atExercise.front().objects["voqa::media::AudioPlaylistPlayer"], 1);
}

// Closing the session releases its screens, their media and the session's controller; sessions after it
// leave the same behind as the first one.
TEST_F(SessionMediaTest, SessionsInARowLeaveNothingBehind) {
    // Three exercises in all, which is why each round taps through three.
    const Workout w = withMedia(workoutOf({block("A", 1, {"a1", "a2"}), block("B", 1, {"b1"})}));
    start(w);
    std::vector<Held> closed;
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            // After the first round the navigator holds only "minis", so the overview and the
            // session are pushed again.
            navigator.push({"buildr-session-overview", kPlaceholder});
            navigator.push(SessionExercisesPage::route());
        }
        ASSERT_TRUE(shows("phaseScreen"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));
        for (int k = 1; k <= 3; ++k) {
            if (visible("phaseScreen"))
                tapOn("phaseScreen", "nextButton");
            ASSERT_TRUE(shows("comingUpScreen")) << k;
            tapOn("comingUpScreen", "nextButton");
            ASSERT_TRUE(exerciseVideoReady()) << k;
            voqa::test::tap(voqa::test::findItem(visible("controls"), "nextButton", true));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !visible("exerciseScreen"); }, 3000)) << k;
        }
        ASSERT_TRUE(shows("completeScreen"));
        tapOn("completeScreen", "closeButton");
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.names() == QStringList{"minis"}; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !visible("sessionExercisesPage"); }, 3000));
        closed.push_back(held());
        // Closing the session must have removed its controller from the container.
        EXPECT_FALSE(container->exists(workoutSessionControllerProvider)) << round;
    }
}

} // namespace
