/*
 * Exercises AssessmentSeriesPageModel, the object behind the series page, over a fixture session
 * whose list holds a single assessment and series 9. The fixture makes the session's container the
 * root and pushes the series route over an "assessments" route on a navigator. It then binds the
 * model to that top entry and starts it. Tests call answer, press, back and leave, and read what
 * the page would show through shown(). Outcomes are checked through the answers the session
 * recorded, the usage counter and the navigator's route names.
 */
#include "voqa_components/features/assessment_series/assessment_series_page.h"

#include "voqa_components/common_widgets/chrome/voqa_dialog.h"
#include "voqa_components/routing/navigator_provider.h"

#include "assessment_fixture.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::AssessmentSession;
using test::Categories;
using test::category;
using test::Json;
using test::series;
using test::single;

constexpr std::int64_t kSeriesId = 9;

Categories seriesList(std::vector<std::int64_t> ids) {
    std::vector<api::Assessment> members;
    for (std::int64_t id : ids)
        members.push_back(test::assessment(id, id % 2 == 0, kSeriesId));
    // The series follows single(1) in the same category, so the page has to pick it out among
    // other entries.
    return {category(1, {single(1), series(kSeriesId, std::move(members))})};
}

// The series page's model over a loaded list, on a navigator that shows the list with the series on
// top, as a tap on the series card leaves it.
class SeriesPageModelTest : public ::testing::Test {
protected:
    void open(Categories list, std::int64_t seriesId = kSeriesId, bool loadList = true) {
        // Reopening is allowed, as the table test does for each case: the old model and list
        // subscription are dropped before the session they read from is replaced.
        model.reset();
        listHeld = {};
        session = std::make_unique<AssessmentSession>(std::move(list));
        // The session answers its first post with 200.
        session->answerPosts({200});
        // Without loadList the list is never loaded, for the case where the page opens on no list.
        if (loadList)
            listHeld = session->holdLoadedList();
        state::Container::setRoot(&session->container);
        navigator.reset(navigation::Route{.name = "assessments"});
        navigator.push(AssessmentSeriesPage::route(seriesId));
        supplyNavigator(session->container, &navigator);
        model = std::make_unique<AssessmentSeriesPageModel>();
        // Bound to the entry on top right now, which is the series route just pushed.
        model->setPage({&navigator, navigator.topEntryId()});
        model->setSeriesId(seriesId);
        // Started last, once the page and series id are both set.
        model->start();
    }
    void TearDown() override {
        model.reset();
        listHeld = {};
        state::Container::setRoot(nullptr);
    }

    // The question on screen as "QUESTION n/m id answer button enabled".
    std::string shown() const {
        // question() is null when the series has nothing to answer, and it is printed as "none".
        const auto *question = model->question();
        return model->counterText().toStdString() + " " +
               (question ? std::to_string(question->assessmentId()) : std::string("none")) + " '" +
               model->initialValue().toStdString() + "' " + model->buttonText().toStdString() +
               (model->canPress() ? " enabled" : " disabled");
    }
    bool waitUntilSettled() {
        // Spins the event loop until inProgress clears, for up to 5 seconds. False means the
        // submission never ended.
        return QTest::qWaitFor([&] { return !model->inProgress(); }, 5000);
    }

    std::unique_ptr<AssessmentSession> session;
    state::Subscription listHeld;
    navigation::Navigator navigator;
    std::unique_ptr<AssessmentSeriesPageModel> model;
};

TEST_F(SeriesPageModelTest, StepsThroughTheQuestionsAndSubmitsOnce) {
    open(seriesList({101, 102, 103}));
    ASSERT_TRUE(model->available());
    // No answer yet, so the button is disabled. The widget key is kept to check that the next
    // question gets a new one.
    EXPECT_EQ(shown(), "QUESTION 1/3 101 '' Continue disabled");
    const QString firstKey = model->widgetKey();

    model->answer("a");
    EXPECT_EQ(shown(), "QUESTION 1/3 101 'a' Continue enabled");
    model->press();
    EXPECT_EQ(shown(), "QUESTION 2/3 102 '' Continue disabled");
    EXPECT_NE(model->widgetKey(), firstKey);
    model->answer("b");
    model->press();
    // On the last question the button reads Complete instead of Continue.
    EXPECT_EQ(shown(), "QUESTION 3/3 103 '' Complete disabled");
    model->answer("c");
    EXPECT_EQ(shown(), "QUESTION 3/3 103 'c' Complete enabled");

    // Back drops the answer on screen and shows the previous one with its answer.
    model->back();
    EXPECT_EQ(shown(), "QUESTION 2/3 102 'b' Continue enabled");
    model->press();
    // Forward again, 103 is empty: back dropped the answer "c".
    EXPECT_EQ(shown(), "QUESTION 3/3 103 '' Complete disabled");
    model->answer("c2");
    model->press();
    // inProgress is already true right after the press, before the post returns.
    EXPECT_TRUE(model->inProgress());
    ASSERT_TRUE(waitUntilSettled());

    // Posted once, as one flat map from id text to answer, holding the replacement "c2".
    const std::string posted = Json{{"101", "a"}, {"102", "b"}, {"103", "c2"}}.dump();
    EXPECT_EQ(session->postedAnswers(), std::vector<std::string>{posted});
    EXPECT_EQ(session->usage().assessmentsSubmitted, 1);
    EXPECT_EQ(navigator.names(),
              (QStringList{"assessments", "assessment-series", "assessment-series-complete"}));
    // The completion dialog is pushed over the series page and carries the series name.
    EXPECT_EQ(navigator.entries().back().route.properties.value("seriesName").toString(), "Series 9");

    // Closed with Back or the barrier, the dialog leaves the page with nothing more to post.
    navigator.pop();
    EXPECT_FALSE(model->canPress());
    model->press();
    test::settle();
    EXPECT_EQ(session->postedAnswers().size(), 1u);
    EXPECT_EQ(navigator.names(), (QStringList{"assessments", "assessment-series"}));
}

TEST_F(SeriesPageModelTest, AFailedSubmissionKeepsTheAnswersForAnotherTry) {
    open(seriesList({101, 102}));
    // The first post gets 500 and the next 200.
    session->answerPosts({500, 200});
    model->answer("a");
    model->press();
    model->answer("b");
    model->press();
    ASSERT_TRUE(waitUntilSettled());
    // After the failure the page stays on the last question with its answer and an enabled button.
    // The route is unchanged and nothing is counted.
    EXPECT_EQ(shown(), "QUESTION 2/2 102 'b' Complete enabled");
    EXPECT_EQ(navigator.names(), (QStringList{"assessments", "assessment-series"}));
    EXPECT_EQ(session->usage().assessmentsSubmitted, 0);

    model->press();
    ASSERT_TRUE(waitUntilSettled());
    const std::string map = Json{{"101", "a"}, {"102", "b"}}.dump();
    // The retry posts the same map again, and only that success is counted.
    EXPECT_EQ(session->postedAnswers(), (std::vector<std::string>{map, map}));
    EXPECT_EQ(session->usage().assessmentsSubmitted, 1);
    EXPECT_EQ(navigator.currentName(), "assessment-series-complete");
}

TEST_F(SeriesPageModelTest, ARepeatedQuestionGetsAFreshWidgetAndTheSeriesStillCompletes) {
    open(seriesList({101, 101, 103}));
    model->answer("a");
    const QString firstKey = model->widgetKey();
    model->press();
    // The second question repeats id 101, so it shows the shared answer "a" and can be pressed at
    // once. Its widget key still differs from the first question's.
    EXPECT_EQ(shown(), "QUESTION 2/3 101 'a' Continue enabled");
    EXPECT_NE(model->widgetKey(), firstKey);
    model->press();
    model->answer("c");
    model->press();
    ASSERT_TRUE(waitUntilSettled());
    // 101 appears once in the map.
    const std::string posted = Json{{"101", "a"}, {"103", "c"}}.dump();
    EXPECT_EQ(session->postedAnswers(), std::vector<std::string>{posted});
}

TEST_F(SeriesPageModelTest, BackOnTheFirstQuestionClosesThePage) {
    open(seriesList({101, 102}));
    model->answer("a");
    // On question 1, back pops the series page instead of stepping.
    model->back();
    EXPECT_EQ(navigator.names(), QStringList{"assessments"});
}

TEST_F(SeriesPageModelTest, LeavingClosesTheDialogAndThePageOnce) {
    open(seriesList({101, 102}));
    navigator.push(VoqaDialog::route(nullptr));
    model->leave();
    // The second leave finds nothing more to close: the dialog and the page are gone and the list
    // stays.
    model->leave();
    EXPECT_EQ(navigator.names(), QStringList{"assessments"});

    // "See All Assessments" does the same from the completion dialog.
    navigator.push(AssessmentSeriesPage::route(kSeriesId));
    navigator.push(AssessmentSeriesCompleteDialog::route(AssessmentInfo{}));
    AssessmentSeriesCompleteModel complete;
    complete.setPage({&navigator, navigator.topEntryId()});
    complete.seeAllAssessments();
    // A repeated tap likewise leaves the list route in place.
    complete.seeAllAssessments();
    EXPECT_EQ(navigator.names(), QStringList{"assessments"});
}

TEST_F(SeriesPageModelTest, NothingToAnswerIsUnavailableAndHarmless) {
    struct Case {
        const char *name;
        Categories list;
        std::int64_t seriesId;
        bool loadList;
    } cases[] = {
        {"a series the list does not hold", seriesList({101}), 77, true},
        {"a series without questions", seriesList({}), kSeriesId, true},
        {"no loaded list", seriesList({101}), kSeriesId, false},
    };
    // Each case reopens the fixture: an unknown series id, a series without members, and a list
    // never loaded. Each must report unavailable, post nothing and still let back pop to the list.
    for (const Case &c : cases) {
        open(c.list, c.seriesId, c.loadList);
        EXPECT_FALSE(model->available()) << c.name;
        EXPECT_EQ(model->question(), nullptr) << c.name;
        EXPECT_EQ(model->counterText(), "") << c.name;
        model->answer("a");
        model->press();
        EXPECT_FALSE(model->canPress()) << c.name;
        EXPECT_TRUE(session->postedAnswers().empty()) << c.name;
        // Its error screen's way back still works.
        model->back();
        EXPECT_EQ(navigator.names(), QStringList{"assessments"}) << c.name;
    }
}

} // namespace
} // namespace voqa
