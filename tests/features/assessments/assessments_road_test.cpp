/*
 * Drives the assessments feature end to end through its QML pages, with each test using its own
 * user id. The fixture's helpers open the list, look rows up in the page's AssessmentsPageModel,
 * scroll a row's card into view and tap it. They answer series questions by emitting the question
 * widget's answered signal and then tapping confirm. The tests check the stack of routes after
 * each step, the question counter text and the usage report that leave() returns. They also read
 * back, through the repository provider, the assessments the backend marks completed.
 */
#include "voqa_components/features/assessment_series/assessment_series_page.h"
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "module_road.h"

#include <gtest/gtest.h>

#include <set>

namespace voqa {
namespace {

using Json = nlohmann::ordered_json;

// The module on the sandbox, opened on the assessment list.
class AssessmentsRoad : public test::ModuleRoad {
protected:
    // An ASSERT that fails here returns only from this helper, and the calling test carries on.
    // When it passes, the list has loaded and at least one card exists.
    void openList(const std::string &userId) {
        open({{"startingPage", "assessments"}, {"userId", userId}});
        ASSERT_TRUE(waitForRoutes({"assessments"}));
        ASSERT_TRUE(waitFor("assessmentCard")) << "the list never showed a card";
    }

    // Returns null when no item named assessmentsPage is found. firstRow and the tests dereference
    // it without a check, so they rely on openList having waited first.
    AssessmentsPageModel *list() {
        QQuickItem *page = test::findItem(run->window()->contentItem(), "assessmentsPage");
        return page ? page->findChild<AssessmentsPageModel *>() : nullptr;
    }
    // The first row of the list that is a series (or a single assessment).
    int firstRow(bool seriesEntry) {
        // Title rows are skipped, and a row counts as a series entry exactly when it carries a
        // seriesId. For example, rows [title, single, series] give 1 for false and 2 for true. The
        // result is -1 when no row matches, which tapCard's ASSERT_GE rejects.
        const auto &rows = list()->rowItems();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].isTitle && rows[i].seriesId.has_value() == seriesEntry)
                return int(i);
        return -1;
    }
    // The visible card showing `title`, scrolled into view.
    QQuickItem *card(const QString &title) {
        // Only visible delegates match, so the row must already be scrolled into view. If two
        // visible cards share a title, the first one met in descendant order is returned.
        QQuickItem *view = find("assessmentsList");
        if (!view)
            return nullptr;
        for (QQuickItem *item : test::QmlScene::descendants(view))
            if (item->objectName() == "assessmentCard" && item->isVisible() &&
                item->property("title").toString() == title)
                return item;
        return nullptr;
    }
    void tapCard(int row) {
        ASSERT_GE(row, 0);
        QQuickItem *view = find("assessmentsList");
        ASSERT_TRUE(view);
        // Scrolls the row to the top of the list so its delegate exists and is visible before the
        // title lookup below.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 1 /* Beginning */));
        test::settle();
        // The card is matched by the title the model holds for that row, not by its index.
        QQuickItem *item = card(list()->rowItems()[std::size_t(row)].title);
        ASSERT_TRUE(item) << "no card for row " << row;
        test::tap(item);
    }

    // Reports `value` from the answer widget on screen, then taps the confirm button.
    void answerAndConfirm(const QString &value) {
        QQuickItem *question = waitFor("seriesQuestion");
        ASSERT_TRUE(question);
        // Emits the widget's answered signal directly instead of driving its controls. The assert
        // fails if the item has no answered member taking a QString.
        ASSERT_TRUE(QMetaObject::invokeMethod(question, "answered", Q_ARG(QString, value)));
        test::settle();
        tapConfirm();
    }
    void tapConfirm() {
        QQuickItem *button = find("confirmButton");
        ASSERT_TRUE(button);
        // A question with no answer yet leaves confirm disabled. Tapping then fails here instead
        // of silently doing nothing.
        ASSERT_TRUE(button->property("enabled").toBool());
        test::tap(button);
    }
    QString questionCounter() {
        QQuickItem *counter = find("questionCounter");
        // Returns an empty string when no counter is found, so counter checks fail instead of
        // crashing.
        return counter ? counter->property("text").toString() : QString();
    }

    // The ids of the user's stored answers, read back from the backend.
    std::set<std::int64_t> answeredIds(const std::string &userId) {
        // Goes through the container's repository provider, so the query reaches the same backend
        // the module talks to.
        const auto repository = run->container().read(assessmentsRepositoryProvider);
        std::set<std::int64_t> ids;
        // Only assessments flagged completed are collected. An empty set means nothing was
        // submitted for the user.
        for (const api::Assessment &a : test::awaitResult(repository->getAssessments(userId)))
            if (a.completed)
                ids.insert(a.id);
        return ids;
    }
};

TEST_F(AssessmentsRoad, TheDirectoryCardOpensTheList) {
    // With no startingPage the module opens on the directory, and tapping its assessments card
    // pushes the list on top.
    open({{"userId", "road-directory"}});
    ASSERT_TRUE(waitForRoutes({"directory"}));
    QQuickItem *card = waitFor("assessmentsCard");
    ASSERT_TRUE(card);
    test::tap(card);
    ASSERT_TRUE(waitForRoutes({"directory", "assessments"}));
    EXPECT_TRUE(waitFor("assessmentCard"));
}

TEST_F(AssessmentsRoad, ACardOpensItsAssessmentAndCountsOneStart) {
    openList("road-single");
    const int row = firstRow(false);
    tapCard(row);
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment"}));
    // The pushed route's assessmentId must equal the id on the tapped row in the model.
    EXPECT_EQ(navigator().entries().back().route.properties.value("assessmentId").toLongLong(),
              *list()->rowItems()[std::size_t(row)].assessmentId);
    // leave() yields the usage report as JSON text. Opening one assessment counts one start and no
    // submission.
    const Json report = Json::parse(leave());
    EXPECT_EQ(report["assessmentsStarted"], 1);
    EXPECT_EQ(report["assessmentsSubmitted"], 0);
}

TEST_F(AssessmentsRoad, ASeriesIsAnsweredWithBackAndLeaveDialogAndSubmittedOnce) {
    openList("road-series");
    const std::string counterBefore = find("assessmentCounter")->property("text").toString().toStdString();
    const int row = firstRow(true);
    // Finds the tapped series' member assessments in the provider's categories by matching
    // seriesId. The vector comes back empty when nothing matches, and the size check below then
    // fails.
    const std::vector<api::Assessment> members = [&] {
        const auto &entry = list()->rowItems()[std::size_t(row)];
        const auto value = run->container().read(assessmentsProvider);
        for (const auto &category : value.requireValue())
            for (const AssessmentInfo &info : category.assessmentInfos)
                if (info.seriesId == entry.seriesId)
                    return info.assessments.toVector();
        return std::vector<api::Assessment>{};
    }();
    // The counter texts below expect exactly three questions, one per member.
    ASSERT_EQ(members.size(), 3u);
    tapCard(row);
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));

    // The close button asks first; staying keeps the page.
    test::tap(waitFor("seriesCloseButton"));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series", "voqa-dialog"}));
    test::tap(waitFor("stayButton"));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));

    EXPECT_EQ(questionCounter(), "QUESTION 1/3");
    answerAndConfirm("first");
    EXPECT_EQ(questionCounter(), "QUESTION 2/3");
    answerAndConfirm("second");
    EXPECT_EQ(questionCounter(), "QUESTION 3/3");
    // Back from the last question, then forward again: the second answer was kept.
    test::tap(find("seriesBackButton"));
    EXPECT_EQ(questionCounter(), "QUESTION 2/3");
    tapConfirm();
    EXPECT_EQ(questionCounter(), "QUESTION 3/3");
    // After going back and then forward again, the third question still has no answer, so confirm
    // stays disabled until "third" is given.
    EXPECT_FALSE(find("confirmButton")->property("enabled").toBool());
    answerAndConfirm("third");

    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series", "assessment-series-complete"}));
    QQuickItem *name = waitFor("seriesName");
    ASSERT_TRUE(name);
    // The completion page shows the series title from the list row, in upper case.
    EXPECT_EQ(name->property("text").toString(), list()->rowItems()[std::size_t(row)].title.toUpper());
    test::tap(waitFor("seeAllAssessmentsButton"));
    ASSERT_TRUE(waitForRoutes({"assessments"}));

    // The list refreshed behind the pages: the series is marked and counted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return find("assessmentCounter")->property("text").toString().toStdString() != counterBefore; },
        5000));
    EXPECT_TRUE(list()->rowItems()[std::size_t(row)].completed);
    std::set<std::int64_t> expected;
    for (const api::Assessment &member : members)
        expected.insert(member.id);
    // Every member id, and no other id, must now be completed on the backend.
    EXPECT_EQ(answeredIds("road-series"), expected);

    const Json report = Json::parse(leave());
    // The whole series counts as one start and one submission, not one per question.
    EXPECT_EQ(report["assessmentsStarted"], 1);
    EXPECT_EQ(report["assessmentsSubmitted"], 1);
}

// The back key does what the page's own back does: on the first question it leaves the series, later it
// steps back a question, and over the leave dialog it closes the dialog as its close button does.
TEST_F(AssessmentsRoad, TheBackKeyStepsBackThroughTheSeriesAsItsBackButtonDoes) {
    openList("road-back-key");
    const auto backKey = [&] {
        // Escape acts as the back key here, and settling lets the navigation it triggers finish.
        QTest::keyClick(run->window(), Qt::Key_Escape);
        test::settle();
    };
    tapCard(firstRow(true));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    EXPECT_EQ(questionCounter(), "QUESTION 1/3");
    // On the first question, back leaves the series page entirely.
    backKey();
    ASSERT_TRUE(waitForRoutes({"assessments"}));

    tapCard(firstRow(true));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    answerAndConfirm("first");
    answerAndConfirm("second");
    EXPECT_EQ(questionCounter(), "QUESTION 3/3");
    backKey();
    EXPECT_EQ(questionCounter(), "QUESTION 2/3");
    // On a later question, back only steps back one question and the series page stays on the
    // stack.
    EXPECT_EQ(routes(), (QStringList{"assessments", "assessment-series"}));
    test::tap(waitFor("seriesCloseButton"));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series", "voqa-dialog"}));
    // Over the leave dialog, back closes only the dialog, and the series keeps its question.
    backKey();
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    EXPECT_EQ(questionCounter(), "QUESTION 2/3");
    // Nothing was posted, because the series was never finished.
    EXPECT_TRUE(answeredIds("road-back-key").empty());
}

TEST_F(AssessmentsRoad, LeaveAnywayClosesTheSeriesWithoutPosting) {
    openList("road-leave");
    tapCard(firstRow(true));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    answerAndConfirm("first");
    test::tap(waitFor("seriesCloseButton"));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series", "voqa-dialog"}));
    test::tap(waitFor("leaveButton"));
    ASSERT_TRUE(waitForRoutes({"assessments"}));
    // Leaving after one confirmed answer submits nothing.
    EXPECT_TRUE(answeredIds("road-leave").empty());
}

TEST_F(AssessmentsRoad, AFailedListShowsTheErrorScreenWhoseWayBackLeaves) {
    // Nothing listens on port 1: every request fails at once.
    open({{"startingPage", "assessments"}, {"userId", "road-failure"}, {"apiBaseUrl", "http://127.0.0.1:1"}});
    ASSERT_TRUE(waitForRoutes({"assessments"}));
    QQuickItem *back = waitFor("goBackButton");
    ASSERT_TRUE(back);
    // The error screen shows no assessment cards.
    EXPECT_FALSE(find("assessmentCard"));
    test::tap(back);
    // When the list is the first page, its error screen's way back closes the whole module (closes
    // becomes 1) and leaves the route stack as it was.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
    EXPECT_EQ(routes(), QStringList{"assessments"});
}

TEST_F(AssessmentsRoad, AnUnknownSeriesShowsTheErrorScreenWithAWayBack) {
    openList("road-unknown");
    // Pushes a series id the user has no series for straight onto the stack, bypassing the list.
    navigator().push(AssessmentSeriesPage::route(987654));
    ASSERT_TRUE(waitForRoutes({"assessments", "assessment-series"}));
    QQuickItem *back = waitFor("goBackButton");
    ASSERT_TRUE(back);
    test::tap(back);
    ASSERT_TRUE(waitForRoutes({"assessments"}));
    // In this case the way back only pops the series page, and the module stays open.
    EXPECT_EQ(closes, 0);
}

} // namespace
} // namespace voqa
