/*
 * Tests the session builder page's question tiles, answer buttons, build button and its error and
 * skeleton states, each on a QML scene loaded through WorkoutPageFixture. SetUp gathers every
 * warning the QML engine raises, so a test can end by asserting that none came up. The helpers
 * reach tiles by the object names "question-0", "question-1" and so on. After each header tap they
 * wait until no tile is mid-expansion, so that later height and visibility checks see final
 * values. The tests depend on only one tile being open at a time and on answers filling each
 * tile's summary text.
 */
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"

#include "workout_page_fixture.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

using namespace voqa;
using namespace voqa::workout;
using voqa::test::findItem;

namespace {

class SessionBuilderPageTest : public test::WorkoutPageFixture {
protected:
    void SetUp() override {
        WorkoutPageFixture::SetUp();
        // Collected rather than printed, so a test that checks `warnings` is empty fails on any
        // QML error raised while the page ran.
        QObject::connect(&scene->engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
    }
    void open() {
        // A failed ASSERT inside a void helper returns only from the helper, so the calling test
        // still runs on after it.
        ASSERT_TRUE(load("SessionBuilderPage"));
        ASSERT_TRUE(waitFor("question-0"));
    }
    // Returns whatever `find` gives for the name, which is null once `question` passes the last
    // tile; `settled` relies on that to stop.
    QQuickItem *tile(int question) { return find("question-" + QString::number(question)); }
    bool expanded(int question) { return tile(question)->property("isExpanded").toBool(); }
    void tapHeader(int question) {
        QQuickItem *header = findItem(tile(question), "header");
        test::tap(header);
        // Without this wait, an `expanded` or height check made right after a tap could see a tile
        // halfway through its animation.
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 3000)) << "the expansion never ended";
        scene->settle();
    }
    // Every tile's body stands at its full or its shut height: no expansion is under way.
    bool settled() {
        // The loop stops at the first missing index, so tiles must be numbered from 0 with no
        // gaps.
        for (int question = 0; QQuickItem *shown = tile(question); ++question) {
            const qreal height = findItem(shown, "contentArea")->height();
            // A shut tile's area must be exactly 0 tall and an open one exactly its contentBox's
            // height; any height between fails the exact comparison and means an animation is
            // still running.
            if (height != (expanded(question) ? findItem(shown, "contentBox")->height() : 0))
                return false;
        }
        return true;
    }
    void tapAnswer(const QString &text) {
        QQuickItem *button = find("answer-" + text);
        ASSERT_TRUE(button) << text.toStdString();
        test::tap(button);
    }
    QString summary(int question) {
        return findItem(tile(question), "questionSummary")->property("text").toString();
    }
    QQuickItem *buildButton() { return find("buildSessionButton"); }

    QStringList warnings;
};

TEST_F(SessionBuilderPageTest, TilesOpenInOrderAndAnswersFillTheirSummaries) {
    open();
    EXPECT_EQ(findItem(tile(0), "questionType")->property("text").toString(), "Time");
    EXPECT_EQ(findItem(tile(0), "questionIcon")->property("source").toUrl(),
              QUrl("qrc:/packages/voqa_components/assets/clock_icon.svg"));
    EXPECT_FALSE(findItem(tile(0), "questionDone")->isVisible());

    // The equipment tile stays shut until a length is chosen.
    tapHeader(1);
    // Question 1 is tapped before any length is chosen, so it must not open.
    EXPECT_FALSE(expanded(1));
    tapHeader(0);
    ASSERT_TRUE(expanded(0));
    EXPECT_EQ(findItem(tile(0), "questionText")->property("text").toString(),
              "Select the length of your session:");
    tapAnswer("30 min");
    EXPECT_EQ(summary(0), "30 min");
    EXPECT_TRUE(findItem(tile(0), "questionDone")->isVisible());
    // Answering does not shut the tile the answer was given in.
    EXPECT_TRUE(expanded(0)) << "a toggle keeps the open tile open";

    tapHeader(1);
    ASSERT_TRUE(expanded(1));
    EXPECT_FALSE(expanded(0)) << "one tile open at a time";
    tapAnswer("Bench");
    tapAnswer("Kettlebell");
    // Bench was tapped first but is listed second, so the summary's order is not the order of the
    // taps.
    EXPECT_EQ(summary(1), "Kettlebell\nBench");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(SessionBuilderPageTest, AnswerButtonsTakeTheirQuestionsSizeAndShowTheSelection) {
    open();
    struct Case {
        int question;
        QString answer;
        QSizeF size;
    } cases[] = {
        {0, "15 min", {75, 75}},
        {1, "Band", {140, 40}},
        {2, "Core", {350, 53}},
        {3, "Cardio", {93, 166}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Opening each case's own tile also shuts the tile of the case before, keeping only the
        // button under test on show.
        tapHeader(c.question);
        QQuickItem *button = find("answer-" + c.answer);
        ASSERT_TRUE(button);
        // A wide answer fills its row (narrower than 350 on this screen) instead of running past it.
        const qreal row = button->parentItem()->width();
        EXPECT_EQ(QSizeF(button->width(), button->height()),
                  QSizeF(std::min(c.size.width(), row), c.size.height()));
        QQuickItem *text = findItem(button, "answerText");
        // Checked before the tap, so the bold weight seen afterwards can only come from the
        // selection.
        EXPECT_NE(text->property("font").value<QFont>().weight(), QFont::Bold);
        tapAnswer(c.answer);
        EXPECT_EQ(text->property("font").value<QFont>().weight(), QFont::Bold);
        EXPECT_EQ(text->property("color").value<QColor>(), QColor("#172957"));
        QObject *border = qvariant_cast<QObject *>(findItem(button, "answerBox")->property("border"));
        ASSERT_TRUE(border);
        EXPECT_EQ(border->property("color").value<QColor>(), QColor("#F58E65"));
    }
}

TEST_F(SessionBuilderPageTest, BuildButtonActsOnlyWhenEnoughIsAnsweredThenOpensTheLoadingPage) {
    open();
    QQuickItem *button = buildButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->property("enabled").toBool());
    EXPECT_LT(button->opacity(), 1.0);
    test::tap(button);
    EXPECT_EQ(navigator.names(), QStringList{"page"}) << "a disabled button opened something";

    container.notifier(selectedWorkoutIdProvider)->setId(41);
    tapHeader(0);
    tapAnswer("45 min");
    tapHeader(1);
    for (const char *piece : {"Kettlebell", "Bench", "Band"})
        tapAnswer(piece);
    // Only the length and equipment questions are answered here, and that already enables the
    // button.
    ASSERT_TRUE(button->property("enabled").toBool());
    EXPECT_TRUE(expanded(1));

    test::tap(button);
    EXPECT_EQ(navigator.names(), (QStringList{"page", "buildr-session-loading"}));
    // No template any more, and every tile is closed in a list made afresh.
    EXPECT_EQ(container.read(selectedWorkoutIdProvider), std::nullopt);
    // The tile list is made afresh after the build, so the test waits for it to reappear before
    // reading tile 1.
    ASSERT_TRUE(waitFor("question-1"));
    EXPECT_FALSE(expanded(1));
}

TEST_F(SessionBuilderPageTest, FailedQuestionsShowTheErrorScreen) {
    repository->failing = {"fetchEquipment"};
    // The failure is set before the controller provider is invalidated, so the page reads a
    // controller made while `fetchEquipment` fails.
    container.invalidate(buildrSessionInputControllerProvider);
    ASSERT_TRUE(load("SessionBuilderPage"));
    EXPECT_TRUE(waitFor("errorScreen"));
    // The error screen stands in place of the whole builder, build button included.
    EXPECT_FALSE(find("buildSessionButton"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(SessionBuilderPageTest, FirstLoadShowsTheSkeleton) {
    // With the attributes fetch stalled, the page stays on its skeleton and no question tile is
    // made.
    repository->stalled = {"fetchTemplateAttributes"};
    container.invalidate(buildrSessionInputControllerProvider);
    ASSERT_TRUE(load("SessionBuilderPage"));
    EXPECT_TRUE(waitFor("sessionBuilderLoading"));
    EXPECT_FALSE(find("question-0"));
}

} // namespace
