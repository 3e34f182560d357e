#include "voqa_components/features/workout/session/workout_session_controller.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "workout_road_fixture.h"

#include <QQmlProperty>
#include <gtest/gtest.h>

using namespace voqa;
using voqa::test::findItem;
using Json = nlohmann::ordered_json;

namespace {

class SessionBuilderRoadTest : public test::WorkoutRoadFixture {
protected:
    QQuickItem *tile(int question) { return shown("question-" + QString::number(question)); }
    // Opens a tile and waits for its expansion to end.
    void openTile(int question) {
        QQuickItem *t = tile(question);
        ASSERT_TRUE(t);
        scrollTo(t);
        test::tap(findItem(t, "header"));
        QQuickItem *area = findItem(t, "contentArea");
        QQuickItem *box = findItem(t, "contentBox");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return area->height() > 0 && area->height() == box->height(); }, 3000));
    }
    // Brings an item of the builder's list into the window.
    void scrollTo(QQuickItem *item) {
        QQuickItem *scroll = find("builderScroll");
        ASSERT_TRUE(scroll);
        const QPointF at = item->mapToItem(scroll, QPointF(0, 0));
        const qreal room = scroll->height() - 120; // the build button covers the bottom
        if (at.y() >= 0 && at.y() + item->height() <= room)
            return;
        const qreal contentY = scroll->property("contentY").toReal() + at.y() + item->height() - room;
        scroll->setProperty("contentY", std::max<qreal>(0, contentY));
        test::settle();
    }
    void answer(const QString &text) {
        QQuickItem *button = shown("answer-" + text);
        ASSERT_TRUE(button);
        scrollTo(button);
        test::tap(button);
    }
    QString summary(int question) {
        return findItem(tile(question), "questionSummary")->property("text").toString();
    }
    struct Answer {
        int question;
        const char *text;
    };
    // Opens the builder, answers each question in turn and taps "BUILD SESSION".
    void buildSession(std::initializer_list<Answer> answers) {
        open({{"startingPage", "workout"}, {"userId", "u1"}});
        ASSERT_TRUE(waitForRoutes({"workout"}));
        for (const Answer &a : answers) {
            SCOPED_TRACE(a.text);
            openTile(a.question);
            answer(a.text);
            EXPECT_EQ(summary(a.question), a.text);
        }
        tapShown("buildSessionButton");
        ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-loading"}));
    }

    // The session controller's state in short: which screen, which exercise of how many, which block.
    std::string session() {
        const workout::WorkoutSessionState state =
            run->container().read(workout::workoutSessionControllerProvider);
        return state.when(
            [](int, const workout::WorkoutExercise &e, const workout::Workout &, int number, int total) {
                return "coming up " + std::to_string(number) + "/" + std::to_string(total) + " " +
                       e.exerciseData.name;
            },
            [](int, const workout::Workout &, int total) { return "complete " + std::to_string(total); },
            [](const workout::WorkoutExercise &e, const workout::Workout &, int toGo, int number, int total,
               const std::string &bloc) {
                return "exercise " + std::to_string(number) + "/" + std::to_string(total) + " " +
                       e.exerciseData.name + " in " + bloc + ", " + std::to_string(toGo) + " to go";
            },
            [](int, int current, int total, const workout::WorkoutBlock &b) {
                return "phase " + std::to_string(current) + "/" + std::to_string(total) + " " + b.blockName +
                       " (" + b.blockDescription + ")";
            });
    }
    // The text an item of the screen shows, once that screen is up.
    QString textOn(const char *screen, const char *name) {
        QQuickItem *s = shown(screen);
        QQuickItem *item = s ? findItem(s, name, true) : nullptr;
        if (!item)
            return QStringLiteral("<no %1 on %2>").arg(name, screen);
        if (item->property("label").isValid())
            return item->property("label").toString();
        QQuickItem *inner = findItem(item, "text");
        return (inner ? inner : item)->property("text").toString();
    }
    void tapOn(const char *screen, const char *name) {
        QQuickItem *s = shown(screen);
        ASSERT_TRUE(s) << screen;
        test::tap(findItem(s, name, true));
    }
    // The exercise player once its count-down runs (the video file is fetched first).
    void playerUp() {
        ASSERT_TRUE(shown("exerciseScreen"));
        ASSERT_TRUE(waitFor("controls")) << "the player did not open";
    }
};

TEST_F(SessionBuilderRoadTest, FourAnswersBuildASessionShownInTheOverview) {
    buildSession({{0, "15 min"}, {1, "Dumbbells"}, {2, "Full Body"}, {3, "Strength"}});
    EXPECT_TRUE(shown("buildingText"));
    advance(1999);
    EXPECT_EQ(navigator().names(), (QStringList{"workout", "buildr-session-loading"}));
    advance(1);
    ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-overview"}));
    QQuickItem *name = shown("overviewName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString(), "15 Min Full Body Strength");
    EXPECT_EQ(shown("overviewArea")->property("text").toString(), "FULL BODY");

    // Back on the builder every answer was cleared and every tile closed.
    tapShown("backButton");
    ASSERT_TRUE(waitForRoutes({"workout"}));
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(summary(q), "") << q;
        EXPECT_FALSE(tile(q)->property("isExpanded").toBool()) << q;
    }
    EXPECT_FALSE(shown("buildSessionButton")->property("enabled").toBool());
}

// The sandbox serves these answers its "Core Reset": Breathe, Core twice, Breathe again (a block named
// like the first, further on), one exercise each.
TEST_F(SessionBuilderRoadTest, TheBuiltSessionIsPlayedToItsCompletionAndCounted) {
    buildSession({{0, "15 min"}, {1, "Yoga Mat"}, {2, "Core"}, {3, "Mobility"}});
    advance(workout::kGenerationMinimumMs);
    ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-overview"}));
    EXPECT_EQ(shown("overviewName")->property("text").toString(), "Core Reset");
    tapShown("getStartedButton");
    ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-overview", "workout-session-screen"}));
    EXPECT_EQ(usage().workoutsStarted, 1);

    // Count-down ends and next taps in turn.
    EXPECT_EQ(session(), "phase 1/3 Breathe (Settle in and find your breath.)");
    EXPECT_EQ(textOn("phaseScreen", "phaseNumber"), "PHASE 1 / 3");
    advance(5000);
    EXPECT_EQ(session(), "coming up 1/4 Cat-Cow");
    EXPECT_EQ(textOn("comingUpScreen", "caption"), "GET READY");
    tapOn("comingUpScreen", "nextButton");
    EXPECT_EQ(session(), "exercise 1/4 Cat-Cow in Breathe, 3 to go");
    playerUp();
    EXPECT_EQ(textOn("exerciseScreen", "moveCounter"), "Move 1 of 4");
    advance(20'000);
    EXPECT_EQ(session(), "phase 2/3 Core (Two slow rounds.)");
    tapOn("phaseScreen", "nextButton");
    EXPECT_EQ(session(), "coming up 2/4 Dead Bug");
    EXPECT_EQ(textOn("comingUpScreen", "caption"), "TAKE A REST");
    advance(5000);
    EXPECT_EQ(session(), "exercise 2/4 Dead Bug in Core, 2 to go");
    playerUp();
    tapOn("exerciseScreen", "nextButton");
    // The block's second round goes straight to the pause.
    EXPECT_EQ(session(), "coming up 3/4 Dead Bug");
    tapOn("comingUpScreen", "nextButton");
    EXPECT_EQ(session(), "exercise 3/4 Dead Bug in Core, 1 to go");
    playerUp();
    advance(20'000);
    // The second "Breathe" is introduced as itself, so back returns to the exercise before it
    // instead of leaving the session.
    EXPECT_EQ(session(), "phase 3/3 Breathe (Let it all go.)");
    EXPECT_EQ(textOn("phaseScreen", "phaseNumber"), "PHASE 3 / 3");
    tapOn("phaseScreen", "backButton");
    EXPECT_EQ(session(), "exercise 3/4 Dead Bug in Core, 1 to go");
    EXPECT_EQ(routes(), (QStringList{"workout", "buildr-session-overview", "workout-session-screen"}));
    playerUp();
    tapOn("exerciseScreen", "nextButton");
    EXPECT_EQ(session(), "phase 3/3 Breathe (Let it all go.)");
    tapOn("phaseScreen", "nextButton");
    tapOn("comingUpScreen", "nextButton");
    EXPECT_EQ(session(), "exercise 4/4 Child's Pose in Breathe, 0 to go");
    playerUp();
    EXPECT_EQ(textOn("exerciseScreen", "moveCounter"), "Last move");
    // A double tap on previous crosses back into the block before.
    QQuickItem *previous = findItem(shown("exerciseScreen"), "previousButton", true);
    ASSERT_TRUE(previous);
    test::tap(previous);
    test::tap(previous);
    EXPECT_EQ(session(), "exercise 3/4 Dead Bug in Core, 1 to go");
    playerUp();
    advance(20'000);
    EXPECT_EQ(session(), "phase 3/3 Breathe (Let it all go.)");
    advance(5000);
    EXPECT_EQ(session(), "coming up 4/4 Child's Pose");
    advance(5000);
    EXPECT_EQ(session(), "exercise 4/4 Child's Pose in Breathe, 0 to go");
    playerUp();
    EXPECT_EQ(usage().workoutsCompleted, 0);
    advance(20'000);

    EXPECT_EQ(session(), "complete 4");
    EXPECT_EQ(usage().workoutsCompleted, 1);
    EXPECT_EQ(textOn("completeScreen", "workoutName"), "CORE RESET");
    tapOn("completeScreen", "closeButton");
    ASSERT_TRUE(waitForRoutes({"workout"}));
    EXPECT_EQ(summary(0), "");

    // The questions; then the generation, next to the questions asked again once the answers were
    // cleared; the session itself asks for nothing but its media.
    const QString attributes = "GET /api/v1/workout_templates/attributes";
    const QString equipment = "GET /api/v1/exercises/equipment";
    QStringList seen = sandbox.seen();
    ASSERT_EQ(seen.size(), 5) << seen.join("\n").toStdString();
    EXPECT_EQ(seen.mid(0, 2).join("\n"), attributes + "\n" + equipment);
    QStringList later = seen.mid(2);
    later.sort();
    EXPECT_EQ(later.join("\n").toStdString(),
              QStringList({equipment, attributes,
                           "GET /api/v1/workout_templates/generate_workout_from_attributes?duration=15"
                           "&area_of_body=Core&modality=Mobility&user_id=u1&available_equipment[4]=4"})
                  .join("\n")
                  .toStdString());
    const Json report = Json::parse(leave());
    EXPECT_EQ(report["workoutsStarted"], 1);
    EXPECT_EQ(report["workoutsCompleted"], 1);
}

TEST_F(SessionBuilderRoadTest, AnswersNoWorkoutFitsEndOnTheLoadingPagesMessageAndGoBackToClearedAnswers) {
    // The sandbox has no upper-body cardio move.
    buildSession({{0, "45 min"}, {1, "Bench"}, {2, "Upper Body"}, {3, "Cardio"}});
    advance(2000);
    ASSERT_TRUE(shown("notFoundText"));
    tapShown("goBackButton");
    ASSERT_TRUE(waitForRoutes({"workout"}));
    EXPECT_EQ(summary(0), "");
    EXPECT_EQ(usage().workoutsStarted, 0);
}

} // namespace
