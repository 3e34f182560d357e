/*
 * Tests the page that shows a building message for at least kGenerationMinimumMs and then gives
 * way to the session overview, and tests that overview itself. The `exercise`, `block` and
 * `sampleWorkout` builders make the workout the fake repository returns. SetUp stores that workout
 * and leaves the navigator holding "workout" with the loading route pushed on top. `openOverview`
 * holds the loading controller's provider in `generationHeld`, advances past the minimum time,
 * checks that a workout was generated and then loads SessionDetailsPage. `made` counts items by
 * object name, hidden ones included, so the tests can check that long lists build rows lazily.
 */
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/persistence/usage_data.h"

#include "workout_page_fixture.h"

#include <gtest/gtest.h>

using namespace voqa;
using namespace voqa::workout;
using voqa::test::findItem;

namespace {

// Every exercise lasts 30, has an empty image address and a video address formed from its name.
WorkoutExercise exercise(const std::string &name) {
    WorkoutExercise e;
    e.duration = 30;
    e.exerciseData.name = name;
    e.exerciseData.exerciseImageUrl = "";
    e.exerciseData.exerciseVideoUrl = "http://127.0.0.1:9/" + name + ".mp4";
    return e;
}

// Exercises are appended in the order given, and that order is the one the overview's rows must
// show.
WorkoutBlock block(const std::string &name, std::int64_t repetitions, std::vector<std::string> exercises) {
    WorkoutBlock b;
    b.blockName = name;
    b.numberOfRepetitions = repetitions;
    for (const auto &e : exercises)
        b.workoutExercises.push_back(exercise(e));
    return b;
}

// Two blocks of 3 and 4 slots, the first played twice.
Workout sampleWorkout() {
    Workout w;
    w.id = 9;
    WorkoutTemplateBody &body = w.workoutTemplateBody;
    // The extra spaces are deliberate: the overview must show this name as "Full Body Blast", with
    // the runs of spaces collapsed and each word capitalised.
    body.workoutName = "full   body  blast";
    body.workoutAreaOfBody = "Upper Body";
    body.workoutDuration = 20;
    body.workoutModality = "Strength";
    body.workoutDescription = "Push, pull and hold.";
    body.requiredEquipmentLabels = {"Kettlebell", "Bench"};
    // The blocks hold 3 + 4 = 7 exercises; the overview's "7 exercises" shows that Warm Up's two
    // repetitions are not counted twice.
    body.workoutBlocks = {block("Warm Up", 2, {"Squat", "Lunge", "Plank"}),
                          block("Main", 1, {"Row", "Press", "Curl", "Bridge"})};
    return w;
}

class SessionLoadingPageTest : public test::WorkoutPageFixture {
protected:
    void SetUp() override {
        WorkoutPageFixture::SetUp();
        repository->workout = sampleWorkout();
        // After this the navigator holds {"workout", "buildr-session-loading"}, the same stack the
        // builder leaves behind.
        navigator.reset(navigation::Route{"workout", QUrl()});
        navigator.push(SessionLoadingPage::route());
    }
    QString textOf(const char *name) {
        QQuickItem *item = find(name);
        EXPECT_TRUE(item) << name;
        return item ? item->property("text").toString() : QString();
    }
    // Items of that name the page made, shown or not.
    int made(const char *name) {
        int n = 0;
        // Walks every descendant of the root whether it is visible or not, so rows a list has made
        // but hidden still add to the count.
        for (QQuickItem *item : test::QmlScene::descendants(scene->root))
            n += item->objectName() == name ? 1 : 0;
        return n;
    }
    // The overview, opened on a workout that is there.
    void openOverview() {
        // The subscription is stored in a member so the hold outlasts this helper; the
        // huge-workout test resets it to release the provider before its next case.
        generationHeld = hold(buildrSessionLoadingControllerProvider);
        advance(kGenerationMinimumMs);
        // Checked before loading the overview, so a later failure points at the page and not at a
        // generation that never finished.
        ASSERT_TRUE(container.read(buildrSessionLoadingControllerProvider).hasValue());
        ASSERT_TRUE(load("SessionDetailsPage"));
        ASSERT_TRUE(waitFor("overviewName"));
    }

    state::Subscription generationHeld;
};

TEST_F(SessionLoadingPageTest, ShowsTheBuildingMessageForTheMinimumTimeThenGivesWayToTheOverview) {
    ASSERT_TRUE(load("SessionLoadingPage"));
    EXPECT_EQ(textOf("buildingText"), "building your session");
    QQuickItem *indicator = find("buildingIndicator");
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->width(), 100);
    EXPECT_EQ(indicator->height(), 100);
    EXPECT_EQ(indicator->property("strokeWidth").toReal(), 20);
    EXPECT_EQ(indicator->property("color").value<QColor>(), QColor(0x172957));
    EXPECT_TRUE(indicator->property("running").toBool());
    advance(kGenerationMinimumMs - 1);
    EXPECT_TRUE(find("buildingText"));
    EXPECT_EQ(navigator.names(), (QStringList{"workout", "buildr-session-loading"}));

    advance(1);
    // Waiting for both two routes and an overview on top proves the overview replaced the loading
    // page rather than being pushed above it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return navigator.names().size() == 2 && navigator.currentName() == "buildr-session-overview"; },
        3000));
    EXPECT_EQ(navigator.names(), (QStringList{"workout", "buildr-session-overview"}));
    // A later regeneration does not replace the overview again.
    container.notifier(selectedWorkoutIdProvider)->setId(3);
    advance(kGenerationMinimumMs);
    EXPECT_EQ(navigator.names(), (QStringList{"workout", "buildr-session-overview"}));
}

TEST_F(SessionLoadingPageTest, FailedGenerationShowsItsOwnMessageAndGoesBack) {
    repository->failing = {"getWorkoutFromAttributes"};
    ASSERT_TRUE(load("SessionLoadingPage"));
    advance(kGenerationMinimumMs);
    ASSERT_TRUE(waitFor("notFoundText"));
    EXPECT_EQ(textOf("notFoundText"), "Workout not found with attributes selected");
    // Plain text, so the message is shown as written and never read as rich text.
    EXPECT_EQ(find("notFoundText")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_FALSE(find("buildingText"));
    test::tap(find("goBackButton"));
    // Going back pops the loading page, leaving only the route beneath it.
    EXPECT_EQ(navigator.names(), QStringList{"workout"});
}

TEST_F(SessionLoadingPageTest, OverviewListsTheSessionOnce) {
    openOverview();
    EXPECT_EQ(textOf("overviewArea"), "UPPER BODY");
    EXPECT_EQ(textOf("overviewName"), "Full Body Blast");
    EXPECT_EQ(textOf("overviewDescription"), "Push, pull and hold.");
    struct Fact {
        const char *name;
        const char *label;
        const char *icon;
    } facts[] = {
        {"fact-duration", "20 minutes", "assets/clock_icon.svg"},
        {"fact-exercises", "7 exercises", "assets/stat_icon.svg"},
        {"fact-modality", "Strength", "assets/type_icon.svg"},
        {"fact-equipment", "Kettlebell\nBench", "assets/weight_icon.svg"},
    };
    for (const Fact &f : facts) {
        QQuickItem *label = findItem(find(f.name), "factLabel");
        ASSERT_TRUE(label) << f.name;
        EXPECT_EQ(label->property("label").toString(), f.label);
        EXPECT_EQ(label->property("icon").toString(), f.icon);
    }
    // Each block once, whatever its repetitions.
    auto *details = scene->root->findChild<SessionDetailsModel *>();
    ASSERT_TRUE(details);
    QStringList rows;
    for (int row = 0; row < details->rows()->rowCount(); ++row) {
        const QModelIndex at = details->rows()->index(row);
        const auto roles = details->rows()->roleNames();
        const QString text = at.data(roles.key("text")).toString();
        rows << (at.data(roles.key("heading")).toBool() ? "# " + text : text);
    }
    EXPECT_EQ(rows, (QStringList{"# Warm Up", "Squat", "Lunge", "Plank", "# Main", "Row", "Press", "Curl",
                                 "Bridge"}));
    // The list shows them from the first block on.
    EXPECT_EQ(textOf("blockName"), "Warm Up");
    // The first exerciseRow found is Squat, showing that the list starts at the top of its first
    // block.
    EXPECT_EQ(findItem(find("exerciseRow"), "name")->property("text").toString(), "Squat");
}

// A workout of thousands of exercises, in one block or in a block each: the overview makes rows only for
// what is on screen or near it, and its last exercise is there at the end of the list.
TEST_F(SessionLoadingPageTest, AHugeWorkoutMakesOnlyTheRowsOnScreen) {
    constexpr int kMany = 10000;
    // The loop runs twice, first with all 10000 moves in one block and then with a block for each
    // move.
    for (const bool blockEach : {false, true}) {
        SCOPED_TRACE(blockEach ? "a block each" : "one block");
        Workout &w = repository->workout;
        w.workoutTemplateBody.workoutBlocks.clear();
        for (int i = 1; i <= kMany; ++i) {
            // In one-block mode only i == 1 makes a block, and every later move joins that block
            // through `back()`.
            if (blockEach || i == 1)
                w.workoutTemplateBody.workoutBlocks.push_back(block("Block " + std::to_string(i), 1, {}));
            w.workoutTemplateBody.workoutBlocks.back().workoutExercises.push_back(
                exercise("Move " + std::to_string(i)));
        }
        openOverview();
        // Forty rows is far below 10000, so a list that built every row fails here.
        EXPECT_LT(made("exerciseRow"), 40);
        QQuickItem *list = find("overviewScroll");
        ASSERT_TRUE(list);
        // invokeMethod returns false when the method is missing, which fails the assertion instead
        // of leaving the test silently at the top.
        ASSERT_TRUE(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        scene->settle();
        EXPECT_LT(made("exerciseRow"), 40);
        bool lastShown = false;
        for (QQuickItem *row : test::QmlScene::descendants(scene->root))
            lastShown |= row->objectName() == "exerciseRow" && row->isVisible() &&
                         findItem(row, "name")->property("text").toString() == QString("Move %1").arg(kMany);
        EXPECT_TRUE(lastShown);
        EXPECT_EQ(findItem(find("fact-exercises"), "factLabel")->property("label").toString(),
                  QString("%1 exercises").arg(kMany));
        // The next case generates afresh on a page of its own.
        scene = std::make_unique<test::QmlScene>(QSize(390, 844));
        generationHeld = {};
        test::settle();
    }
}

TEST_F(SessionLoadingPageTest, OverviewWithoutEquipmentSaysNone) {
    // With the equipment list cleared, the equipment fact must read "None" rather than an empty
    // label.
    repository->workout.workoutTemplateBody.requiredEquipmentLabels.clear();
    openOverview();
    EXPECT_EQ(findItem(find("fact-equipment"), "factLabel")->property("label").toString(), "None");
}

TEST_F(SessionLoadingPageTest, GetStartedCountsAStartedWorkoutAndOpensTheSession) {
    openOverview();
    // Asserting zero first makes the value of 1 below come from this one tap.
    ASSERT_EQ(container.read(usageDataManagerProvider).workoutsStarted, 0);
    test::tap(find("getStartedButton"));
    EXPECT_EQ(container.read(usageDataManagerProvider).workoutsStarted, 1);
    EXPECT_EQ(navigator.currentName(), "workout-session-screen");
}

TEST_F(SessionLoadingPageTest, OverviewWhoseWorkoutFailedToRegenerateShowsTheErrorScreen) {
    openOverview();
    repository->failing = {"getWorkout"};
    // `getWorkout` is set to fail before the new id, so the regeneration this starts is the one
    // that fails.
    container.notifier(selectedWorkoutIdProvider)->setId(4);
    // While the new one is generated the old workout stays, with no exercise count.
    EXPECT_EQ(findItem(find("fact-exercises"), "factLabel")->property("label").toString(), "0 exercises");
    EXPECT_EQ(textOf("overviewName"), "Full Body Blast");
    advance(kGenerationMinimumMs);
    // The error screen appears only after the minimum time has passed, and it removes the
    // get-started button.
    EXPECT_TRUE(waitFor("errorScreen"));
    EXPECT_FALSE(find("getStartedButton"));
}

} // namespace
