/*
 * Tests the assessment page's models without a window, against a session with a fake backend.
 * Covered are the content model's confirm flow for one- and two-sided questions, posting and
 * retrying, handing values over, title text, the delayed info sheet, the page's fetch, and the
 * completion dialog's continue and see-all actions. AssessmentScreens makes the session's
 * container the root and gives it a navigator started on "assessment", so models built in a test
 * reach both. Tests drive answer() and confirm(), then wait on navigator route names or session
 * counters. Completion adds a fixed category list so NextAssessmentModel has a next entry to find.
 */
#include "assessment_fixture.h"
#include "question_fixture.h"
#include "voqa_components/common_widgets/assessment/assessment_page.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/routing/navigator_provider.h"

#include <QSignalSpy>
#include <QTimer>

using namespace voqa;
using voqa::test::AssessmentSession;
using voqa::test::questionAssessment;
using voqa::test::QuestionShape;

namespace {

// Builds a bare route from a name; the dialog flag marks entries such as "assessment-complete"
// pushed as dialogs.
navigation::Route named(const char *name, bool dialog = false) {
    navigation::Route route;
    route.name = name;
    route.dialog = dialog;
    return route;
}

// The module's container and navigator as a page sees them, without a window.
class AssessmentScreens : public ::testing::Test {
protected:
    // The session is built from the category list first. Its container becomes the root and is
    // given the navigator, so the models reach both. Every test starts from a one-entry stack
    // named "assessment", which is what the tests' names() comparisons expect.
    explicit AssessmentScreens(voqa::test::Categories list = {}) : session(std::move(list)) {
        state::Container::setRoot(&session.container);
        supplyNavigator(session.container, &navigator);
        navigator.reset(named("assessment"));
    }
    // Clears the root before the session member is destroyed, so nothing later reaches this
    // fixture's container.
    ~AssessmentScreens() override { state::Container::setRoot(nullptr); }

    // A content model on `shape` that has taken its first state; the info sheet is kept for later.
    std::unique_ptr<AssessmentContentModel> content(const QuestionShape &shape) {
        // The model only gets a raw pointer to the question, so the question is held by the
        // fixture and must outlive the returned model.
        question = std::make_unique<AssessmentQuestion>(questionAssessment(shape));
        auto model = std::make_unique<AssessmentContentModel>();
        // 60 s is far beyond the 5 s waits used below, so no info sheet lands on the navigator
        // during these tests.
        model->setInfoDelay(60'000);
        model->setQuestion(question.get());
        model->start();
        // Lets the model reach its first state before callers read shown().
        voqa::test::settle();
        return model;
    }

    // Bundles four visible properties so one EXPECT_EQ checks them together. A failure prints as
    // "button / key / side / canConfirm".
    struct Shown {
        QString button;
        QString key;
        QString side;
        bool canConfirm;
        bool operator==(const Shown &) const = default;
        friend std::ostream &operator<<(std::ostream &os, const Shown &s) {
            return os << s.button.toStdString() << " / " << s.key.toStdString() << " / "
                      << s.side.toStdString() << " / " << s.canConfirm;
        }
    };
    static Shown shown(const AssessmentContentModel &m) {
        return {m.buttonText(), m.widgetKey(), m.sideLabel(), m.canConfirm()};
    }

    AssessmentSession session;
    navigation::Navigator navigator;
    std::unique_ptr<AssessmentQuestion> question;
};

// Two answers before confirming: only the last, "v2", is posted, keyed by question id 7.
// inProgress is true while the post is out and false once the completion route is shown.
TEST_F(AssessmentScreens, OneSidedConfirmsOnceAValueIsChosen) {
    // Queues the statuses the fake backend gives successive answer posts in order; here a single
    // success.
    session.answerPosts({200});
    auto model = content({.id = 7});
    EXPECT_EQ(shown(*model), (Shown{"Confirm", "assesment", "", false}));
    model->confirm(); // disabled: nothing is posted
    model->answer("v1");
    model->answer("v2");
    EXPECT_EQ(shown(*model), (Shown{"Confirm", "assesment", "", true}));
    model->confirm();
    EXPECT_TRUE(model->inProgress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "assessment-complete"; }, 5000));
    EXPECT_EQ(session.postedAnswers(), std::vector<std::string>{R"({"7":"v2"})"});
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
    EXPECT_FALSE(model->inProgress());
}

// The left step shows "Confirm Side"; confirming it switches to the right step, which starts
// unconfirmable again. Both sides are posted together as one object under id 8.
TEST_F(AssessmentScreens, TwoSidedAsksLeftThenRightAndPostsBoth) {
    session.answerPosts({200});
    auto model = content({.id = 8, .bilateral = true});
    EXPECT_EQ(shown(*model), (Shown{"Confirm Side", "assesment-left", "Left", false}));
    model->answer("3");
    model->answer("4"); // the left answer changes before its confirmation
    EXPECT_EQ(shown(*model), (Shown{"Confirm Side", "assesment-left", "Left", true}));
    model->confirm();
    // The switch to the right side is only visible after the event loop runs.
    voqa::test::settle();
    EXPECT_EQ(shown(*model), (Shown{"Confirm Values", "assesment-right", "Right", false}));
    model->answer("5");
    EXPECT_EQ(shown(*model), (Shown{"Confirm Values", "assesment-right", "Right", true}));
    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "assessment-complete"; }, 5000));
    EXPECT_EQ(session.postedAnswers(),
              std::vector<std::string>{R"({"8":{"left_value":"4","right_value":"5"}})"});
}

// After a successful post and the dialog closing, the button stays disabled. A further answer and
// confirm neither posts nor counts nor reopens the dialog.
TEST_F(AssessmentScreens, AStoredSuccessIsNotPostedAgainAfterTheDialogCloses) {
    session.answerPosts({200});
    auto model = content({.id = 7});
    model->answer("v1");
    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "assessment-complete"; }, 5000));
    navigator.pop(); // the barrier or Back closes the dialog
    voqa::test::settle();
    EXPECT_FALSE(model->canConfirm());
    model->answer("v2");
    model->confirm();
    voqa::test::settle();
    EXPECT_EQ(session.postedAnswers().size(), 1u);
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
    EXPECT_EQ(navigator.names(), QStringList{"assessment"});
}

// The first post gets 500: answers and button stay, no dialog opens and nothing counts as
// submitted. The second confirm resends the same body and gets 200.
TEST_F(AssessmentScreens, AFailedPostKeepsTheAnswersAndTheButton) {
    session.answerPosts({500, 200});
    auto model = content({.id = 7});
    model->answer("v3");
    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->inProgress(); }, 5000));
    EXPECT_TRUE(model->canConfirm());
    EXPECT_EQ(navigator.names(), QStringList{"assessment"});
    EXPECT_EQ(session.usage().assessmentsSubmitted, 0);

    model->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "assessment-complete"; }, 5000));
    EXPECT_EQ(session.postedAnswers(), (std::vector<std::string>{R"({"7":"v3"})", R"({"7":"v3"})"}));
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
}

// In hand-over mode, confirming the left side emits valuesConfirmed once and stores only {"8":"3"}
// on the question. The model stays on the left side with the button enabled, and nothing is
// posted.
TEST_F(AssessmentScreens, HandingOverLeavesTheMapOnTheQuestionAndSubmitsNothing) {
    auto model = content({.id = 8, .bilateral = true});
    model->setHandsOverValues(true);
    QSignalSpy handed(model.get(), &AssessmentContentModel::valuesConfirmed);
    model->confirm(); // disabled: nothing is handed over
    EXPECT_EQ(handed.count(), 0);
    EXPECT_EQ(question->handedOverValues().dump(), "{}");
    model->answer("3");
    model->confirm();
    voqa::test::settle();
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(question->handedOverValues().dump(), R"({"8":"3"})"); // the left answer alone
    EXPECT_EQ(shown(*model), (Shown{"Confirm Side", "assesment-left", "Left", true}));
    EXPECT_TRUE(session.postedAnswers().empty());
    EXPECT_EQ(navigator.names(), QStringList{"assessment"});
}

// For a two-sided question, "{side}" is replaced by " Left" in a font tag plus " Side". Without
// the placeholder, that text is appended at the end. #00CCB8 prints as "#ff00ccb8", with an alpha
// byte in front. With an empty question the title falls back to the label and the subtitle is
// empty. Given directions, the subtitle shows them. The title escapes markup while the subtitle
// keeps it verbatim.
TEST_F(AssessmentScreens, TitleAndSubtitle) {
    struct Case {
        QuestionShape shape;
        QString title;
        QString subtitle;
    } cases[] = {
        {{.bilateral = true, .question = "Raise your {side} arm"},
         R"(Raise your <font color="#ff00ccb8"> Left</font> Side arm)",
         "Raise your {side} arm"},
        {{.bilateral = true, .question = "Reach"},
         R"(Reach<font color="#ff00ccb8"> Left</font> Side)",
         "Reach"},
        {{.question = "Reach"}, "Reach", "Reach"},
        {{.question = "", .label = "Overhead Reach"}, "Overhead Reach", ""},
        {{.video = "https://cdn.test/a.mp4", .question = "Reach", .directions = "Hold still"},
         "Reach",
         "Hold still"},
        // Backend text is shown as written, never as markup.
        {{.question = "<b>Arms</b> &amp; legs \u2014 \u624b"},
         "&lt;b&gt;Arms&lt;/b&gt; &amp;amp; legs \u2014 \u624b",
         "<b>Arms</b> &amp; legs \u2014 \u624b"},
    };
    // Each case gets a fresh model; the question text tags a failing expectation.
    for (const Case &c : cases) {
        auto model = content(c.shape);
        model->setSideColor(QColor("#00CCB8"));
        EXPECT_EQ(model->title(), c.title) << c.shape.question;
        EXPECT_EQ(model->subtitle(), c.subtitle) << c.shape.question;
        EXPECT_EQ(model->headerLabel(), "OVERHEAD REACH");
    }
}

// The default delay is 700 ms. A model destroyed before its delay ends must open nothing, and a
// live one opens its sheet only once.
TEST_F(AssessmentScreens, InfoSheetOpensOnceAfterTheDelayAndNotForAContentGone) {
    question = std::make_unique<AssessmentQuestion>(questionAssessment({.id = 7}));
    {
        AssessmentContentModel model;
        EXPECT_EQ(model.infoDelay(), 700);
        model.setInfoDelay(50);
        model.setQuestion(question.get());
        model.start();
    } // gone before its delay ends

    // Started later with the same delay: once its sheet is open, the first one's time has passed too.
    AssessmentContentModel model;
    model.setInfoDelay(50);
    model.setQuestion(question.get());
    model.start();
    // By the time this sheet is open, the destroyed model's 50 ms would also have passed, so the
    // single "assessment-info" entry shows it opened nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.currentName() == "assessment-info"; }, 2000));
    EXPECT_EQ(navigator.names(), (QStringList{"assessment", "assessment-info"}));

    model.answer("v1"); // later changes of the content open nothing more
    voqa::test::settle();
    // Waits as long as a re-armed info timer would, then settles, so a second sheet would have
    // appeared by the check below.
    QTimer sameDelay;
    sameDelay.setSingleShot(true);
    sameDelay.start(model.infoDelay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sameDelay.isActive(); }, 2000));
    voqa::test::settle();
    EXPECT_EQ(navigator.names(), (QStringList{"assessment", "assessment-info"}));
}

// 42 is served, 43 answers 404. Changing the id alone, without another start(), refetches and ends
// in Error.
TEST_F(AssessmentScreens, PageShowsTheFetchedAssessmentOrTheError) {
    session.backend.on("GET", "/api/v1/assessments/42",
                       {voqa::test::FakeBackend::ok(voqa::test::assessmentJson(42))});
    session.backend.on("GET", "/api/v1/assessments/43", {voqa::test::FakeBackend::status(404)});
    AssessmentPageModel page;
    page.setAssessmentId(42);
    page.start();
    EXPECT_EQ(page.state(), state::AsyncState::Loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state() == state::AsyncState::Data; }, 5000));
    ASSERT_TRUE(page.question());
    EXPECT_EQ(page.question()->assessmentId(), 42);

    page.setAssessmentId(43);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state() == state::AsyncState::Error; }, 5000));
}

class Completion : public AssessmentScreens {
protected:
    // Category 1: 1, 2, series 9; category 2: 3.
    Completion()
        : AssessmentScreens(
              {voqa::test::category(1, {voqa::test::single(1), voqa::test::single(2),
                                        voqa::test::series(9, {voqa::test::assessment(5, false, 9)})}),
               voqa::test::category(2, {voqa::test::single(3)})}) {}

    // Uses a fresh model for each id and settles so hasNext reflects the provider's answer.
    bool nextOf(qint64 id) {
        NextAssessmentModel next;
        next.setAssessmentId(id);
        next.start();
        voqa::test::settle();
        return next.hasNext();
    }
};

// Without a held list nothing is next. With it, 1 is followed by single 2; 2 is followed by series
// 9; 3 ends its category; 99 is absent.
TEST_F(Completion, ContinueIsOfferedOnlyWithASingleAssessmentNextInTheLoadedList) {
    EXPECT_FALSE(nextOf(1)) << "the list was never opened";
    voqa::test::settle(); // the unwatched answer goes
    auto list = session.holdLoadedList();
    struct Case {
        qint64 id;
        bool hasNext;
    } cases[] = {{1, true}, {2, false}, {3, false}, {99, false}};
    for (const Case &c : cases)
        EXPECT_EQ(nextOf(c.id), c.hasNext) << c.id;
}

// proceed() replaces both the completion dialog and the page for 1 with a page for 2. The second
// call changes neither the stack nor the started count.
TEST_F(Completion, ContinueCountsAStartAndReplacesThePageOnce) {
    auto list = session.holdLoadedList();
    navigator.reset(named("assessments"));
    navigator.push(AssessmentPage::route(1));
    navigator.push(named("assessment-complete", true));
    NextAssessmentModel next;
    next.setAssessmentId(1);
    next.start();
    voqa::test::settle();
    next.proceed();
    next.proceed(); // a double tap acts once
    EXPECT_EQ(navigator.names(), (QStringList{"assessments", "assessment"}));
    EXPECT_EQ(navigator.entries().back().route.properties.value("assessmentId").toLongLong(), 2);
    EXPECT_EQ(session.usage().assessmentsStarted, 1);
}

// setPage hands the actions the navigator and the dialog's entry id. With a list below, see-all
// pops back to "assessments".
TEST_F(Completion, SeeAllGoesBackToTheListOrPutsItInPlaceOfThePage) {
    AssessmentCompleteModel actions;
    navigator.reset(named("assessments"));
    navigator.push(named("assessment"));
    navigator.push(named("assessment-complete", true));
    // The actions act as the dialog they are shown in.
    actions.setPage({&navigator, navigator.topEntryId()});
    actions.seeAllAssessments();
    EXPECT_EQ(navigator.names(), QStringList{"assessments"});

    // Opened on one assessment: no list below to go back to.
    navigator.reset(named("assessment"));
    navigator.push(named("assessment-complete", true));
    actions.setPage({&navigator, navigator.topEntryId()});
    actions.seeAllAssessments();
    // The expectation depends on whether the module registers an "assessments" route.
    if (featureRoute("assessments"))
        EXPECT_EQ(navigator.names(), QStringList{"assessments"});
    else // a module without the list leaves instead of emptying the navigator
        EXPECT_FALSE(navigator.names().isEmpty());
}

} // namespace
