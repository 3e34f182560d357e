/*
 * Tests AssessmentSeries, the notifier provider for one series id, and its AssessmentSeriesState
 * directly, without the page model. The series reads its questions from the held assessments list,
 * where series 9 sits in the second category. A table of step sequences checks the current
 * question, its answer, the answer map and validity. Later tests cover submission: one flat map
 * posted, the list reloaded, one count in usage, a retry after failure, a post finishing after its
 * page went away, and series that cannot be found. SeriesPage holds the provider, so the state is
 * kept while that subscription is held.
 */
#include "voqa_components/features/assessment_series/providers/assessment_series.h"

#include "assessment_fixture.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::AssessmentSession;
using test::category;
using test::Json;
using test::series;
using test::single;

constexpr std::int64_t kSeries = 9;

std::vector<api::Assessment> members(std::vector<std::int64_t> ids) {
    std::vector<api::Assessment> out;
    for (std::int64_t id : ids)
        out.push_back(test::assessment(id, id % 2 == 0, kSeries));
    return out;
}

// The list as the list page holds it: the series in the second category, after a single entry.
test::Categories listWith(std::vector<std::int64_t> ids) {
    // Series 9 follows single(2) in the second category, so finding it means looking past the
    // first category and past a non-series entry.
    return {category(1, {single(1)}), category(2, {single(2), series(kSeries, members(std::move(ids)))})};
}

// A user's step on the series page, and what the page shows after it.
struct Step {
    enum Kind { Answer, Next, Previous } kind;
    std::string value;
};
Step answer(std::string value) {
    return {Step::Answer, std::move(value)};
}
const Step next{Step::Next, {}};
const Step back{Step::Previous, {}};

struct Shown {
    int question;       // currentNumberQuestion
    std::int64_t id;    // the current assessment's id
    std::string answer; // currentAnswerQuestion
    Json answers;       // the map as it would be posted
    // isValid(): per the cases below, true once every distinct id in the series has an answer, on
    // whichever question is shown.
    bool valid;
};

struct SeriesCase {
    const char *name;
    std::vector<std::int64_t> ids;
    std::vector<Step> steps;
    Shown shown;
    // gtest calls this to print a parameter, so a failure names the case instead of dumping its
    // bytes.
    friend void PrintTo(const SeriesCase &c, std::ostream *os) { *os << c.name; }
};

class AssessmentSeriesSteps : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(AssessmentSeriesSteps, ShowTheExpectedQuestionAndAnswers) {
    const SeriesCase &c = GetParam();
    AssessmentSession session(listWith(c.ids));
    // Held before the series provider is read, because the series takes its questions from the
    // loaded list; without it the series is unavailable, as in ListNeverOpened.
    auto list = session.holdLoadedList();
    const auto provider = assessmentSeriesProvider(kSeries);
    auto page = session.hold(provider);
    auto notifier = session.container.notifier(provider);
    // Steps are replayed in order: Answer sets the current answer, Next and Previous move the
    // question.
    for (const Step &step : c.steps) {
        if (step.kind == Step::Answer)
            notifier->addAnswer(step.value);
        else if (step.kind == Step::Next)
            notifier->setNextAssessment();
        else
            notifier->setPreviousAssessment();
    }
    const AssessmentSeriesState state = session.container.read(provider);
    EXPECT_EQ(state.currentNumberQuestion, c.shown.question);
    EXPECT_EQ(state.currentAssessment.id, c.shown.id);
    EXPECT_EQ(state.currentAnswerQuestion, c.shown.answer);
    EXPECT_EQ(state.answers.dump(), c.shown.answers.dump());
    EXPECT_EQ(state.isValid(), c.shown.valid);
    // questionCount counts questions, not distinct ids: {101, 101, 103} gives 3.
    EXPECT_EQ(state.questionCount, static_cast<int>(c.ids.size()));
}

// Traced case BackDropsTheAnswerLeftAndRestoresThePrevious: "a" on 101, next, "b" on 102, next,
// "c" on 103, then back. Back removes 103 from the map and shows 102 with "b". The map {101:a,
// 102:b} lacks 103, so the state is not valid. In AChangedAnswerKeepsItsPlace, back from 102 drops
// "b" and "z" overwrites "a" at 101.
INSTANTIATE_TEST_SUITE_P(
    Steps, AssessmentSeriesSteps,
    ::testing::Values(
        SeriesCase{"Start", {101, 102, 103}, {}, {1, 101, "", Json::object(), false}},
        SeriesCase{"AllThreeAnswered",
                   {101, 102, 103},
                   {answer("a"), next, answer("b"), next, answer("c")},
                   {3, 103, "c", Json{{"101", "a"}, {"102", "b"}, {"103", "c"}}, true}},
        SeriesCase{"AChangedAnswerKeepsItsPlace",
                   {101, 102, 103},
                   {answer("a"), next, answer("b"), back, answer("z")},
                   {1, 101, "z", Json{{"101", "z"}}, false}},
        SeriesCase{"BackDropsTheAnswerLeftAndRestoresThePrevious",
                   {101, 102, 103},
                   {answer("a"), next, answer("b"), next, answer("c"), back},
                   {2, 102, "b", Json{{"101", "a"}, {"102", "b"}}, false}},
        SeriesCase{"ForwardAgainShowsNoAnswer",
                   {101, 102, 103},
                   {answer("a"), next, answer("b"), next, answer("c"), back, next},
                   {3, 103, "", Json{{"101", "a"}, {"102", "b"}}, false}},
        SeriesCase{"BackWithoutAnAnswerKeepsTheOthers",
                   {101, 102, 103},
                   {answer("a"), next, back},
                   {1, 101, "a", Json{{"101", "a"}}, false}},
        SeriesCase{"NothingBeforeTheFirst",
                   {101, 102},
                   {answer("a"), back},
                   {1, 101, "a", Json{{"101", "a"}}, false}},
        SeriesCase{"NothingAfterTheLast",
                   {101, 102},
                   {answer("a"), next, answer("b"), next},
                   {2, 102, "b", Json{{"101", "a"}, {"102", "b"}}, true}},
        SeriesCase{"OneQuestion", {101}, {answer("a")}, {1, 101, "a", Json{{"101", "a"}}, true}},
        // Questions repeating an id share one answer; the series completes once every distinct id has one.
        SeriesCase{"RepeatedIdSharesItsAnswer",
                   {101, 101, 103},
                   {answer("a"), next},
                   {2, 101, "a", Json{{"101", "a"}}, false}},
        SeriesCase{"RepeatedIdCompletes",
                   {101, 101, 103},
                   {answer("a"), next, next, answer("c")},
                   {3, 103, "c", Json{{"101", "a"}, {"103", "c"}}, true}},
        SeriesCase{"RepeatedIdBackDropsTheSharedAnswer",
                   {101, 101, 103},
                   {answer("a"), next, back},
                   {1, 101, "", Json::object(), false}}),
    [](const auto &info) { return std::string(info.param.name); });

// A series page whose state can be read and whose submission can be awaited.
struct SeriesPage {
    SeriesPage(AssessmentSession &session, std::int64_t seriesId = kSeries)
        : provider(assessmentSeriesProvider(seriesId)), page(session.hold(provider)),
          notifier(session.container.notifier(provider)), m_session(session) {}

    AssessmentSeriesState state() const { return m_session.container.read(provider); }
    // Answers question 1 first and moves on before each later answer, so n values fill n questions
    // without stepping past the last.
    void answerAll(const std::vector<std::string> &values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                notifier->setNextAssessment();
            notifier->addAnswer(values[i]);
        }
    }
    // An ASSERT in a void helper leaves only this helper, so the calling test goes on after the
    // failure message.
    void submit() { ASSERT_TRUE(test::await(notifier->submitAnswers())) << "the submission never ended"; }

    state::NotifierProvider<AssessmentSeries> provider;
    state::Subscription page;
    std::shared_ptr<AssessmentSeries> notifier;

private:
    AssessmentSession &m_session;
};

TEST(AssessmentSeriesSubmission, PostsOneFlatMapRefreshesTheListAndCountsOnce) {
    AssessmentSession session(listWith({101, 102, 103}));
    auto list = session.holdLoadedList();
    session.answerPosts({200});
    SeriesPage page(session);
    EXPECT_EQ(page.state().seriesInfo.seriesId, kSeries);
    EXPECT_EQ(page.state().seriesInfo.name, "Series 9");
    page.answerAll({"a", "b", "c"});
    page.submit();

    EXPECT_EQ(page.state().status, FormSubmissionStatus::success);
    EXPECT_EQ(session.postedAnswers(), (std::vector<std::string>{R"({"101":"a","102":"b","103":"c"})"}));
    // Two list loads: the one held at the start and the reload after the successful post.
    EXPECT_EQ(session.listLoads(), 2);
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);

    // A second submit after success posts nothing and counts nothing.
    page.submit(); // the button pressed again after the dialog was dismissed
    EXPECT_EQ(session.postedAnswers().size(), 1u);
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
}

TEST(AssessmentSeriesSubmission, AnswersStoredAfterThePageWentAreCountedOnceAndRefreshTheList) {
    AssessmentSession session(listWith({101, 102}));
    auto list = session.holdLoadedList();
    // The server keeps posts pending, so this one is still open when the page goes away.
    session.holdPosts();
    const auto provider = assessmentSeriesProvider(kSeries);
    {
        SeriesPage page(session);
        page.answerAll({"a", "b"});
        // The returned task is kept but never awaited. The block then ends, dropping both the
        // page's subscription and the task handle while the post is held.
        auto submission = page.notifier->submitAnswers(); // not awaited, as the page's button does
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.backend.server.heldCount() == 1; }, 5000));
    }
    // The provider leaves the container once its last subscription is gone, even with its post
    // still pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.container.exists(provider); }, 5000))
        << "the series outlived its page";

    // Released after the series is gone, the post still counts one submission and reloads the
    // list.
    ASSERT_TRUE(session.releasePosts());
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.usage().assessmentsSubmitted > 0; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.listLoads() == 2; }, 5000))
        << "the list kept its old marks";
    // Settling first shows that neither the count nor the reload happens twice.
    test::settle();
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
    EXPECT_EQ(session.listLoads(), 2);
    EXPECT_EQ(session.postedAnswers(), (std::vector<std::string>{R"({"101":"a","102":"b"})"}));
}

TEST(AssessmentSeriesSubmission, AFailureKeepsTheAnswersForTheNextTry) {
    AssessmentSession session(listWith({101, 102}));
    auto list = session.holdLoadedList();
    session.answerPosts({500, 200});
    SeriesPage page(session);
    page.answerAll({"a", "b"});
    page.submit();
    // The failed post keeps both the map and the shown answer, and neither reloads the list (still
    // 1 load) nor counts.
    EXPECT_EQ(page.state().status, FormSubmissionStatus::failure);
    EXPECT_EQ(page.state().answers.dump(), R"({"101":"a","102":"b"})");
    EXPECT_EQ(page.state().currentAnswerQuestion, "b");
    EXPECT_EQ(session.listLoads(), 1);
    EXPECT_EQ(session.usage().assessmentsSubmitted, 0);

    page.submit();
    EXPECT_EQ(page.state().status, FormSubmissionStatus::success);
    EXPECT_EQ(session.postedAnswers(),
              (std::vector<std::string>{R"({"101":"a","102":"b"})", R"({"101":"a","102":"b"})"}));
    EXPECT_EQ(session.usage().assessmentsSubmitted, 1);
}

TEST(AssessmentSeriesSubmission, ARepeatedIdIsPostedOnce) {
    AssessmentSession session(listWith({101, 101, 103}));
    auto list = session.holdLoadedList();
    session.answerPosts({200});
    SeriesPage page(session);
    // The second question repeats 101, so its answer "b" overwrites "a" and only two ids remain to
    // post.
    page.answerAll({"a", "b", "c"}); // the second answer replaces the first: one question, one id
    ASSERT_TRUE(page.state().isValid());
    page.submit();
    EXPECT_EQ(session.postedAnswers(), (std::vector<std::string>{R"({"101":"b","103":"c"})"}));
}

TEST(AssessmentSeriesSubmission, TheListIsTakenOnceWhenThePageOpens) {
    AssessmentSession session(listWith({101, 102}));
    auto list = session.holdLoadedList();
    SeriesPage page(session);
    // The list is invalidated and loaded again (2 loads), yet the series keeps the questions it
    // read when it opened.
    session.container.invalidate(assessmentsProvider);
    EXPECT_EQ(session.listLoads(), 2);
    EXPECT_EQ(page.state().questionCount, 2);
    EXPECT_EQ(page.state().currentAssessment, members({101}).front());
}

struct MissingCase {
    const char *name;
    test::Categories list;
    bool listOpened;
    friend void PrintTo(const MissingCase &c, std::ostream *os) { *os << c.name; }
};

class AssessmentSeriesMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(AssessmentSeriesMissing, SaysSoAndIgnoresEveryOperation) {
    const MissingCase &c = GetParam();
    AssessmentSession session(c.list);
    session.answerPosts({200});
    std::optional<state::Subscription> list;
    if (c.listOpened)
        list = session.holdLoadedList();
    SeriesPage page(session);
    // The state at opening is the reference: every operation below must leave it equal, with
    // nothing posted.
    const AssessmentSeriesState opened = page.state();
    EXPECT_FALSE(opened.available());
    EXPECT_FALSE(opened.isValid());

    page.notifier->addAnswer("a");
    page.notifier->setNextAssessment();
    page.notifier->setPreviousAssessment();
    page.submit();
    EXPECT_EQ(page.state(), opened);
    EXPECT_TRUE(session.postedAnswers().empty());
    // Opening the series never loads the list itself, so there are 0 loads when no one held it.
    EXPECT_EQ(session.listLoads(), c.listOpened ? 1 : 0) << "no list is fetched for the series";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AssessmentSeriesMissing,
    ::testing::Values(
        MissingCase{"UnknownSeries", {category(1, {single(kSeries), series(3, members({101}))})}, true},
        MissingCase{"NoMembers", {category(1, {series(kSeries, {})})}, true},
        MissingCase{"ListNeverOpened", listWith({101}), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AssessmentSeriesState, TextFormNamesTheSeriesThenEveryField) {
    AssessmentSession session(listWith({101, 102}));
    auto list = session.holdLoadedList();
    SeriesPage page(session);
    const AssessmentSeriesState base = page.state();
    // copyWith sets only answers; every other field comes from base.
    const std::string text = base.copyWith({.answers = Json{{"101", "a"}}}).toString();
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the series info.
    EXPECT_EQ(text.rfind("AssessmentSeriesState(seriesInfo: AssessmentInfo(id: 9", 0), 0u) << text;
    EXPECT_NE(
        text.find(
            ", questionCount: 2, currentNumberQuestion: 1, answers: {101: a}, currentAnswerQuestion: , "),
        std::string::npos)
        << text;
    // Status is the last field, printed in the enum's dotted form and followed by the closing
    // parenthesis.
    EXPECT_NE(text.find(", status: FormSubmissionStatus.initial)"), std::string::npos) << text;
}

} // namespace
} // namespace voqa
