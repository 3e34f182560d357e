/*
 * Tests the assessment input form: the state held by an AssessmentInput notifier, its answers per
 * side, and the posting of the answer map to the backend. An AssessmentSession provides a
 * container of providers, a scripted server that answers posts with queued status codes, and
 * readouts of posted bodies, list loads and usage counts. A screen subscription holds the provider
 * so the form stays alive. Steps go through the notifier, and each test waits for the status to
 * leave inProgress before reading the state. The parameterised sequences cover one- and two-sided
 * forms; the other tests cover failures, repeated confirms, the order of effects after success, a
 * late reply and sharing between equal assessments.
 */
#include "voqa_components/common_widgets/assessment/providers/assessment_input.h"

#include "assessment_fixture.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::AssessmentSession;
using test::Json;

// One step of a user on the form: a pick from the answer widget (none: a widget reporting no value) or a
// press of the confirm button.
struct Step {
    enum Kind { Pick, Confirm } kind;
    std::optional<std::string> value;
};
// A pick with no value stands for a widget that reported nothing; the sequences show that it
// leaves the form unchanged.
Step pick(std::optional<std::string> value) {
    return {Step::Pick, std::move(value)};
}
const Step confirm{Step::Confirm, std::nullopt};

// answers holds one entry per side opened, and answer is the current side's value; mapValues is
// the expected JSON, and posted lists the bodies sent, in order.
struct SequenceCase {
    const char *name;
    bool bilateral;
    std::vector<Step> steps;
    std::vector<std::string> answers;
    std::string answer;
    Json mapValues;
    std::vector<std::string> posted;
    friend void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.name; }
};

// The assessment id, which appears as the string key "42" in every map.
constexpr std::int64_t kId = 42;

class AssessmentInputSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(AssessmentInputSequence, EndsInTheExpectedStateAndPostsTheExpectedMaps) {
    const SequenceCase &c = GetParam();
    AssessmentSession session;
    // One post is answered with status 200.
    session.answerPosts({200});
    const auto provider = assessmentInputProvider(test::assessment(kId, c.bilateral));
    // The held subscription keeps the form alive across the steps; AFormOpenedAgainStartsEmpty
    // shows that a released form is removed.
    auto screen = session.hold(provider);
    auto input = session.container.notifier(provider);
    for (const Step &step : c.steps) {
        if (step.kind == Step::Pick)
            input->addAnswer(step.value);
        else
            input->confirmAnswer();
    }
    const auto settled = [&] {
        return session.container.read(provider).status != FormSubmissionStatus::inProgress;
    };
    // Sequences that never post are already settled, so the wait ends at once.
    ASSERT_TRUE(QTest::qWaitFor(settled, 5000)) << "the submission never ended";

    const AssessmentInputState state = session.container.read(provider);
    EXPECT_EQ(state.answers, c.answers);
    EXPECT_EQ(state.answer, c.answer);
    // A form counts as valid exactly when the current side has an answer.
    EXPECT_EQ(state.isValid(), !c.answer.empty());
    EXPECT_EQ(state.mapValues().dump(), c.mapValues.dump());
    EXPECT_EQ(session.postedAnswers(), c.posted);
    const bool submitted = !c.posted.empty();
    // A post moves the status to success; otherwise it stays initial.
    EXPECT_EQ(state.status, submitted ? FormSubmissionStatus::success : FormSubmissionStatus::initial);
    EXPECT_EQ(session.usage().assessmentsSubmitted, submitted ? 1 : 0);
}

// The expected two-sided map after 3 is picked on the left and 5 on the right.
const Json sides35{{"42", Json{{"left_value", "3"}, {"right_value", "5"}}}};

// In the two-sided cases, a lone left pick maps to a plain value, not a pair. The first confirm
// keeps the left answer and opens the right side empty, so answer is "" and nothing is posted.
// Only the second confirm posts both sides.
INSTANTIATE_TEST_SUITE_P(
    Steps, AssessmentInputSequence,
    ::testing::Values(
        SequenceCase{"Untouched", false, {}, {}, "", Json::object(), {}},
        SequenceCase{"NoValueChangesNothing", true, {pick(std::nullopt)}, {}, "", Json::object(), {}},
        SequenceCase{"OneSidedLastPickIsPosted",
                     false,
                     {pick("a"), pick("b"), confirm},
                     {"b"},
                     "b",
                     Json{{"42", "b"}},
                     {R"({"42":"b"})"}},
        SequenceCase{
            "TwoSidedLeftOnlyIsTheOneAnswerMap", true, {pick("3")}, {"3"}, "3", Json{{"42", "3"}}, {}},
        SequenceCase{"TwoSidedFirstConfirmOpensAnEmptyRightSide",
                     true,
                     {pick("3"), confirm},
                     {"3", ""},
                     "",
                     Json{{"42", Json{{"left_value", "3"}, {"right_value", ""}}}},
                     {}},
        SequenceCase{"TwoSidedPostsBothSides",
                     true,
                     {pick("3"), confirm, pick("5"), confirm},
                     {"3", "5"},
                     "5",
                     sides35,
                     {sides35.dump()}},
        SequenceCase{"TwoSidedPicksReplaceTheirOwnSideOnly",
                     true,
                     {pick("1"), pick("3"), confirm, pick("4"), pick("5"), confirm},
                     {"3", "5"},
                     "5",
                     sides35,
                     {sides35.dump()}},
        SequenceCase{"TwoSidedConfirmWithoutAnswerDoesNothing", true, {confirm}, {}, "", Json::object(), {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A form whose submission is settled (not in progress any more).
struct Form {
    // Members are initialised in declaration order, provider first, so screen and input are built
    // from a provider that already exists; reordering the fields would break this.
    explicit Form(AssessmentSession &session, bool bilateral = false)
        : provider(assessmentInputProvider(test::assessment(kId, bilateral))), screen(session.hold(provider)),
          input(session.container.notifier(provider)), m_session(session) {}

    AssessmentInputState state() const { return m_session.container.read(provider); }
    // Confirms, then polls for up to 5 s for the status to leave inProgress, so a state read
    // afterwards is settled.
    void confirmAndSettle() {
        input->confirmAnswer();
        const bool settled =
            QTest::qWaitFor([&] { return state().status != FormSubmissionStatus::inProgress; }, 5000);
        EXPECT_TRUE(settled) << "the submission never ended";
    }

    state::NotifierProvider<AssessmentInput> provider;
    state::Subscription screen;
    std::shared_ptr<AssessmentInput> input;

private:
    AssessmentSession &m_session;
};

TEST(AssessmentInputSubmission, AFailureKeepsTheAnswersAndTheNextConfirmPostsTheSameMap) {
    AssessmentSession session({test::category(1, {test::single(kId)})});
    auto list = session.holdLoadedList();
    // The first post gets 500 and the second 200.
    session.answerPosts({500, 200});
    Form form(session, true);
    // On this two-sided form, 3 goes on the left, a confirm opens the right side, and 5 goes on
    // the right; only the next confirm posts.
    form.input->addAnswer("3");
    form.input->confirmAnswer();
    form.input->addAnswer("5");

    form.confirmAndSettle();
    const AssessmentInputState failed = form.state();
    EXPECT_EQ(failed.status, FormSubmissionStatus::failure);
    EXPECT_EQ(failed.answers, (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(failed.answer, "5");
    EXPECT_TRUE(failed.isValid()) << "the button is offered again";
    EXPECT_EQ(session.usage().assessmentsSubmitted, 0);
    EXPECT_EQ(session.listLoads(), 1) << "a failure does not refresh the list";

    form.confirmAndSettle();
    EXPECT_EQ(form.state().status, FormSubmissionStatus::success);
    // The retry posts the same body as the failed attempt.
    EXPECT_EQ(session.postedAnswers(), (std::vector<std::string>{sides35.dump(), sides35.dump()}));
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
}

TEST(AssessmentInputSubmission, ConfirmsDuringTheRequestOrAfterASuccessPostNothingMore) {
    AssessmentSession session;
    session.answerPosts({200});
    Form form(session);
    form.input->addAnswer("a");
    form.input->confirmAnswer();
    // The status is inProgress right after confirming, so the next confirm lands during the
    // request.
    ASSERT_EQ(form.state().status, FormSubmissionStatus::inProgress);
    form.confirmAndSettle(); // a double tap
    ASSERT_EQ(form.state().status, FormSubmissionStatus::success);

    // The completion dialog was dismissed and the same page's button pressed again, or a caller
    // submits directly.
    form.input->confirmAnswer();
    // A direct submission after success still gives a true result, yet no second body is posted
    // and the count stays at 1.
    ASSERT_TRUE(test::await(form.input->submitAnswers(form.state().mapValues())));
    test::settle();
    EXPECT_EQ(form.state().status, FormSubmissionStatus::success);
    EXPECT_EQ(session.postedAnswers(), (std::vector<std::string>{R"({"42":"a"})"}));
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
}

TEST(AssessmentInputSubmission, SuccessShowsFirstThenRefreshesTheListThenCounts) {
    AssessmentSession session({test::category(1, {test::single(kId)})});
    auto list = session.holdLoadedList();
    session.answerPosts({200});
    Form form(session);

    std::vector<std::string> seen;
    // Each listener records the list-load count at the moment it fires. This fixes the order:
    // success arrives while the list has loaded once, then the count arrives after the reload with
    // the old list still held.
    auto statusWatch =
        session.container.listen(form.provider, [&](const auto *, const AssessmentInputState &s) {
            if (s.status == FormSubmissionStatus::success)
                seen.push_back("success, list loads " + std::to_string(session.listLoads()));
        });
    auto usageWatch = session.container.listen(usageDataManagerProvider, [&](const auto *,
                                                                             const UsageData &u) {
        const auto listNow = session.container.read(assessmentsProvider);
        seen.push_back("counted " + std::to_string(u.assessmentsSubmitted) + ", list loads " +
                       std::to_string(session.listLoads()) + (listNow.hasValue() ? ", old list shown" : ""));
    });
    form.input->addAnswer("a");
    form.confirmAndSettle();
    EXPECT_EQ(seen,
              (std::vector<std::string>{"success, list loads 1", "counted 1, list loads 2, old list shown"}));
}

TEST(AssessmentInputSubmission, AnAnswerStoredAfterItsPageWentIsCountedOnceAndRefreshesTheList) {
    AssessmentSession session({test::category(1, {test::single(kId)})});
    auto list = session.holdLoadedList();
    // The server holds posts until they are released, so the page can go away while the answer is
    // in flight.
    session.holdPosts();
    const auto provider = assessmentInputProvider(test::assessment(kId));
    {
        auto screen = session.hold(provider);
        auto input = session.container.notifier(provider);
        input->addAnswer("a");
        input->confirmAnswer();
        // The test waits until the server holds the one post before leaving the scope drops screen
        // and input.
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.backend.server.heldCount() == 1; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.container.exists(provider); }, 5000))
        << "the form outlived its page";

    // The held reply is released only after the form is gone, so the success arrives with no form
    // to update.
    ASSERT_TRUE(session.releasePosts());
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.usage().assessmentsSubmitted > 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.listLoads() == 2; }, 5000))
        << "the list kept its old marks";
    // Settling lets any further effects land before checking that the count stays at one and the
    // form is not recreated.
    test::settle();
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
    EXPECT_EQ(session.listLoads(), 2);
    EXPECT_FALSE(session.container.exists(provider)) << "the late success brought the form back";
}

TEST(AssessmentInputSubmission, ANewUserAfterASubmissionStartsTheFormAgain) {
    AssessmentSession session;
    session.answerPosts({500});
    Form form(session);
    form.input->addAnswer("a");
    form.confirmAndSettle();
    ASSERT_EQ(form.state().status, FormSubmissionStatus::failure);
    // Configuring another user resets the form to its start, even after a failure: only the
    // assessment, with no answers and initial status.
    session.configure("user-2");
    EXPECT_EQ(form.state(), AssessmentInputState{.assessment = test::assessment(kId)});
}

TEST(AssessmentInputSubmission, EqualAssessmentsShareOneNotifierWhileHeld) {
    AssessmentSession session;
    const auto first = assessmentInputProvider(test::assessment(kId));
    const auto second = assessmentInputProvider(test::assessment(kId));
    const auto other = assessmentInputProvider(test::assessment(kId, true));
    // Each provider is held so its notifier exists while the notifiers are compared.
    auto a = session.hold(first);
    auto b = session.hold(second);
    auto c = session.hold(other);
    session.container.notifier(first)->addAnswer("x");
    // Providers built from equal assessments resolve to one notifier, so an answer given through
    // one reads back through the other; the two-sided assessment with the same id gets its own
    // notifier.
    EXPECT_EQ(session.container.notifier(first), session.container.notifier(second));
    EXPECT_EQ(session.container.read(second).answer, "x");
    EXPECT_NE(session.container.notifier(first), session.container.notifier(other));
    EXPECT_EQ(session.container.read(other).answer, "");
}

TEST(AssessmentInputSubmission, AFormOpenedAgainStartsEmpty) {
    AssessmentSession session;
    const auto provider = assessmentInputProvider(test::assessment(kId));
    {
        auto screen = session.hold(provider);
        session.container.notifier(provider)->addAnswer("x");
    }
    // Settling lets the container discard the released form before the check.
    test::settle();
    EXPECT_FALSE(session.container.exists(provider));
    auto again = session.hold(provider);
    EXPECT_EQ(session.container.read(provider).answer, "");
}

TEST(AssessmentInputState, TextFormNamesTheAssessmentThenTheAnswers) {
    const AssessmentInputState base{.assessment = test::assessment(kId), .answers = {"a"}, .answer = "a"};
    const std::string text = base.toString();
    // rfind at position 0 checks that the text begins with the class name and then the
    // assessment's id.
    EXPECT_EQ(text.rfind("AssessmentInputState(assessment: Assessment(id: 42", 0), 0u) << text;
    // The status prints in the form FormSubmissionStatus.initial.
    EXPECT_NE(text.find(", answers: [a], answer: a, status: FormSubmissionStatus.initial)"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace voqa
