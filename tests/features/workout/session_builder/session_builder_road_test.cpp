#include "workout_road_fixture.h"

#include <QQmlProperty>
#include <gtest/gtest.h>

using namespace voqa;
using voqa::test::findItem;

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
};

TEST_F(SessionBuilderRoadTest, FourAnswersBuildASessionShownInTheOverview) {
    open({{"startingPage", "workout"}, {"userId", "u1"}});
    ASSERT_TRUE(waitForRoutes({"workout"}));
    const struct {
        int question;
        const char *answer;
    } answers[] = {{0, "15 min"}, {1, "Dumbbells"}, {2, "Full Body"}, {3, "Strength"}};
    for (const auto &a : answers) {
        SCOPED_TRACE(a.answer);
        openTile(a.question);
        answer(a.answer);
        EXPECT_EQ(summary(a.question), a.answer);
    }
    tapShown("buildSessionButton");
    ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-loading"}));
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

TEST_F(SessionBuilderRoadTest, AnswersNoWorkoutFitsEndOnTheLoadingPagesMessageAndGoBackToClearedAnswers) {
    open({{"startingPage", "workout"}, {"userId", "u1"}});
    ASSERT_TRUE(waitForRoutes({"workout"}));
    // The sandbox has no upper-body cardio move.
    const struct {
        int question;
        const char *answer;
    } answers[] = {{0, "45 min"}, {1, "Bench"}, {2, "Upper Body"}, {3, "Cardio"}};
    for (const auto &a : answers) {
        openTile(a.question);
        answer(a.answer);
    }
    tapShown("buildSessionButton");
    ASSERT_TRUE(waitForRoutes({"workout", "buildr-session-loading"}));
    advance(2000);
    ASSERT_TRUE(shown("notFoundText"));
    tapShown("goBackButton");
    ASSERT_TRUE(waitForRoutes({"workout"}));
    EXPECT_EQ(summary(0), "");
    EXPECT_EQ(usage().workoutsStarted, 0);
}

} // namespace
