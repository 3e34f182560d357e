/*
 * Tests the providers behind "continue" and the single-assessment fetch. For a given id,
 * nextAssessmentIdProvider reads the loaded list. It takes the first category holding that id as a
 * single entry and answers the following entry's id only when that entry is a single too. It
 * answers nothing when the list was never loaded, and never loads the list itself. The HTTP
 * fixture shows its answer through loading, refreshing and a failed reload.
 * getAssessmentProvider(42) yields the assessment, or a GetAssessmentFailure for 404, 500 or
 * malformed JSON.
 */
#include "voqa_components/common_widgets/assessment/providers/assessment_providers.h"

#include "assessments_repository/assessments_failures.h"

#include "assessment_fixture.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::AssessmentSession;
using test::category;
using test::FakeBackend;
using test::Json;
using test::series;
using test::single;

// One table row: the list, the current id, the expected next id. name labels the instance and the
// printout.
struct NextCase {
    const char *name;
    test::Categories list;
    std::int64_t current;
    std::optional<std::int64_t> next;
    friend void PrintTo(const NextCase &c, std::ostream *os) { *os << c.name; }
};

class NextAssessmentId : public ::testing::TestWithParam<NextCase> {};

// The list and the provider are both held before reading, as a list page and completion dialog
// would keep them alive.
TEST_P(NextAssessmentId, FollowsTheSingleEntryInItsCategory) {
    const NextCase &c = GetParam();
    AssessmentSession session(c.list);
    auto list = session.holdLoadedList();
    auto dialog = session.hold(nextAssessmentIdProvider(c.current));
    EXPECT_EQ(session.container.read(nextAssessmentIdProvider(c.current)), c.next);
}

// In "FollowedByASeries", 1 is followed by series 9, so nothing is next. In
// "SeriesWithTheSameIdIsNotIt", series 7 is skipped and single 7 in category 2 leads to 8. In
// "NotInTheList", an empty series 3 does not count as 3. The lambda names each instance after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Lists, NextAssessmentId,
    ::testing::Values(
        NextCase{"FollowedByASingle", {category(1, {single(1), single(2), single(3)})}, 2, 3},
        NextCase{"LastInItsCategory", {category(1, {single(1)}), category(2, {single(2)})}, 1, std::nullopt},
        NextCase{"FollowedByASeries",
                 {category(1, {single(1), series(9, {test::assessment(5)}), single(2)})},
                 1,
                 std::nullopt},
        // Categories without series list the same assessments: the first one holding it answers.
        NextCase{"FirstCategoryHoldingIt",
                 {category(1, {single(4), single(7)}), category(2, {single(7), single(8)})},
                 4,
                 7},
        // A series whose id equals the assessment's is another entry: the single one is looked up.
        NextCase{
            "SeriesWithTheSameIdIsNotIt",
            {category(1, {series(7, {test::assessment(5)}), single(1)}), category(2, {single(7), single(8)})},
            7,
            8},
        NextCase{"NotInTheList",
                 {category(1, {single(1), single(2)}), category(2, {series(3, {})})},
                 3,
                 std::nullopt},
        NextCase{"EmptyList", {}, 1, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Reading the provider alone gives nothing, triggers no list load and never creates
// assessmentsProvider.
TEST(NextAssessmentIdWithoutList, NoneAndNoFetchWhenTheListWasNeverOpened) {
    AssessmentSession session({category(1, {single(1), single(2)})});
    auto dialog = session.hold(nextAssessmentIdProvider(1));
    EXPECT_EQ(session.container.read(nextAssessmentIdProvider(1)), std::nullopt);
    EXPECT_EQ(session.listLoads(), 0);
    EXPECT_FALSE(session.container.exists(assessmentsProvider));
}

// The list served by the loopback backend, so loading, refreshing and failing can be seen in turn.
class NextAssessmentIdOverHttp : public ::testing::Test {
protected:
    // The list holds 1 and 2, with category 1 in the first dimensions answer. The second
    // dimensions request gets 500, which is what makes the reload below fail. The key update
    // points requests at the loopback backend.
    void SetUp() override {
        backend.onResult("GET", "/api/v1/assessments",
                         Json::array({test::assessmentJson(1), test::assessmentJson(2)}));
        backend.onResult("GET", "/api/v1/assessment_values", Json::array());
        backend.on("GET", "/api/v1/assessments_dimensions",
                   {FakeBackend::ok(Json{{"assessment_series", Json::array()},
                                         {"assessment_categories", Json::array({test::categoryJson(1)})}}),
                    FakeBackend::status(500)});
        ModuleKeysUpdate update;
        update.apiKey = "key-1";
        update.apiBaseUrl = backend.baseUrl();
        update.userId = "user-1";
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }
    // Reads the next id after assessment 1; 2 once the list is in.
    std::optional<std::int64_t> next() { return container.read(nextAssessmentIdProvider(1)); }
    bool listLoading() { return container.read(assessmentsProvider).isLoading(); }

    FakeBackend backend;
    state::Container container;
};

// Both listeners keep their providers alive. The answer is nothing while loading, then 2. While an
// invalidated list refreshes, the previous answer stays 2. Once the reload has failed, it is
// nothing.
TEST_F(NextAssessmentIdOverHttp, NoneWhileLoadingThePreviousListWhileRefreshingNoneAfterAFailedReload) {
    auto page = container.listen(assessmentsProvider, [](const auto *, const auto &) {});
    auto dialog = container.listen(nextAssessmentIdProvider(1), [](const auto *, const auto &) {});
    ASSERT_TRUE(listLoading());
    EXPECT_EQ(next(), std::nullopt) << "first load";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listLoading(); }, 5000));
    EXPECT_EQ(next(), 2);

    container.invalidate(assessmentsProvider); // as after a submission; this reload fails
    ASSERT_TRUE(listLoading());
    EXPECT_EQ(next(), 2) << "the previous list answers while it refreshes";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listLoading(); }, 5000));
    ASSERT_TRUE(container.read(assessmentsProvider).hasError());
    EXPECT_EQ(next(), std::nullopt);
}

// One canned response for the single fetch and whether an assessment must come out of it.
struct FetchCase {
    const char *name;
    test::CannedResponse answer;
    bool found;
    friend void PrintTo(const FetchCase &c, std::ostream *os) { *os << c.name; }
};

class GetAssessment : public ::testing::TestWithParam<FetchCase> {};

TEST_P(GetAssessment, YieldsTheAssessmentOrAFailure) {
    const FetchCase &c = GetParam();
    AssessmentSession session;
    session.backend.on("GET", "/api/v1/assessments/42", {c.answer});
    const auto provider = getAssessmentProvider(42);
    auto page = session.hold(provider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.container.read(provider).isLoading(); }, 5000));
    const auto value = session.container.read(provider);
    if (c.found) {
        ASSERT_TRUE(value.hasValue()) << value.errorText();
        // Compares the parsed response with the fixture's model built for the same id.
        EXPECT_EQ(value.requireValue(), test::assessment(42));
    } else {
        EXPECT_TRUE(test::holds<GetAssessmentFailure>(value.error())) << value.errorText();
    }
}

// "WrongShape" answers 200 with the id as a string, so parsing fails rather than the request.
INSTANTIATE_TEST_SUITE_P(
    Answers, GetAssessment,
    ::testing::Values(FetchCase{"Found", FakeBackend::ok(test::assessmentJson(42)), true},
                      FetchCase{"Missing", FakeBackend::status(404), false},
                      FetchCase{"ServerError", FakeBackend::status(500), false},
                      FetchCase{"WrongShape", FakeBackend::ok(Json{{"id", "42"}}), false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace voqa
