/*
 * Tests AssessmentsRepository against a FakeBackend that answers canned responses and records each
 * request line. SetUp installs a working answer for every endpoint the operations use; single
 * tests then override one endpoint and check both the result and the exact requests sent. A
 * table-driven test checks which operation-specific exception each backend error becomes and what
 * nested ApiClientError text it carries. A last test checks that transport errors pass through as
 * they are.
 */
#include "assessments_repository/assessments_repository.h"

#include "voqa_api/api_client_error.h"

#include "fake_backend.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::FakeBackend;
using test::Json;

class AssessmentsRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Assessments 1 and 2 belong to series 10; assessment 3 has no series.
        backend.onResult(
            "GET", "/api/v1/assessments",
            Json::array({test::assessmentJson(1, 10), test::assessmentJson(2, 10), test::assessmentJson(3)}));
        // One value, id 1, naming assessment 2.
        backend.onResult("GET", "/api/v1/assessment_values", Json::array({test::userValueJson(1, 2)}));
        // Series 99 appears only in the dimensions' own series list; category 5 holds series 10
        // and category 6 has no series.
        backend.onResult("GET", "/api/v1/assessments_dimensions",
                         Json{{"assessment_series", Json::array({test::serieJson(99)})},
                              {"assessment_categories",
                               Json::array({test::categoryJson(5, Json::array({test::serieJson(10)})),
                                            test::categoryJson(6)})}});
        backend.onResult("GET", "/api/v1/assessments/3", test::assessmentJson(3));
        // The POST answers 200 with a body that is not JSON; submission still succeeds with it.
        backend.on("POST", "/api/v1/assessment_values", {{200, "ignored"}});
    }

    FakeBackend backend;
    // The repository talks to the fake through a VoqaApi aimed at its base URL.
    AssessmentsRepository repository{std::make_shared<api::VoqaApi>("key", backend.baseUrl())};
};

TEST_F(AssessmentsRepositoryTest, GetAssessmentReturnsTheAssessment) {
    const auto assessment = test::awaitResult(repository.getAssessment(3));
    EXPECT_EQ(assessment, json::read<api::Assessment>(test::assessmentJson(3)));
    EXPECT_EQ(backend.requestLines(), (QList<QByteArray>{"GET /api/v1/assessments/3"}));
}

TEST_F(AssessmentsRepositoryTest, GetAssessmentsMarksWhatTheUserAnswered) {
    // The space in the user id shows up percent-encoded as %20 in the values request.
    const auto assessments = test::awaitResult(repository.getAssessments("user 1"));
    ASSERT_EQ(assessments.size(), 3u);
    EXPECT_FALSE(assessments[0].completed);
    // Only assessment 2 is named by the one value.
    EXPECT_TRUE(assessments[1].completed);
    EXPECT_FALSE(assessments[2].completed);
    EXPECT_EQ(backend.requestLines(), (QList<QByteArray>{"GET /api/v1/assessments",
                                                         "GET /api/v1/assessment_values?user_id=user%201"}));
}

// The values endpoint is fetched twice and the second answer wins: assessment 1 ends completed and
// 2 does not, so series 10 holds one completed and one open member and is itself completed.
TEST_F(AssessmentsRepositoryTest, CategoriesTakeFourRequestsAndTheLastValuesDecide) {
    // The second fetch of the values no longer names assessment 2 but names 1.
    backend.on("GET", "/api/v1/assessment_values",
               {FakeBackend::ok(Json::array({test::userValueJson(1, 2)})),
                FakeBackend::ok(Json::array({test::userValueJson(2, 1)}))});
    const auto categories = test::awaitResult(repository.getAssessmentCategories("u"));
    EXPECT_EQ(
        backend.requestLines(),
        (QList<QByteArray>{"GET /api/v1/assessments", "GET /api/v1/assessment_values?user_id=u",
                           "GET /api/v1/assessments_dimensions", "GET /api/v1/assessment_values?user_id=u"}));
    ASSERT_EQ(categories.size(), 2u);
    ASSERT_EQ(categories[0].assessmentInfos.size(), 1u) << "the dimensions' own series list is not used";
    const AssessmentInfo &series = categories[0].assessmentInfos[0];
    EXPECT_EQ(series.seriesId, 10);
    ASSERT_EQ(series.assessments.size(), 2u);
    EXPECT_TRUE(series.assessments[0].completed);
    EXPECT_FALSE(series.assessments[1].completed);
    EXPECT_TRUE(series.completed);
    // Category 6, without series, lists every assessment with a thumbnail: 1 completed, 2 not.
    ASSERT_EQ(categories[1].assessmentInfos.size(), 3u);
    EXPECT_TRUE(categories[1].assessmentInfos[0].completed);
    EXPECT_FALSE(categories[1].assessmentInfos[1].completed);
}

TEST_F(AssessmentsRepositoryTest, SubmissionPostsTheAnswers) {
    Json values = Json::object();
    values["3"] = Json{{"left_value", "a"}, {"right_value", "b"}};
    test::awaitResult(repository.submitAssessmentValue("u", values));
    ASSERT_EQ(backend.server.requests().size(), 1u);
    EXPECT_EQ(backend.server.requests()[0].requestLine(), "POST /api/v1/assessment_values");
    EXPECT_EQ(backend.server.requests()[0].body,
              R"([{"user_id":"u","assessment_values":{"3":{"left_value":"a","right_value":"b"}}}])");
}

// One row of the failure table: the endpoint to override, its answers in order, the operation to
// run and what it must throw.
struct FailureCase {
    const char *name;
    QByteArray method;
    QByteArray path;
    std::vector<test::CannedResponse> answers;
    std::function<QCoro::Task<>(const AssessmentsRepository &)> call;
    std::function<void()> expectFailure; // rethrows the current exception as the expected type
    const char *nestedLabel;             // start of the nested ApiClientError's text; "" for none
};

// Rethrows the exception being handled and requires it to be an F whose message equals a
// default-constructed F's. An exception of another type escapes and fails the test, and calling
// this with no exception in flight ends the program.
template <class F> std::function<void()> expect() {
    return [] {
        try {
            throw;
        } catch (const F &failure) {
            EXPECT_STREQ(failure.what(), F().what());
        }
    };
}

// These wrappers make every operation a QCoro::Task<> so the table can hold them in one field.
QCoro::Task<> categories(const AssessmentsRepository &r) {
    co_await r.getAssessmentCategories("u");
}
QCoro::Task<> single(const AssessmentsRepository &r) {
    co_await r.getAssessment(3);
}
QCoro::Task<> list(const AssessmentsRepository &r) {
    co_await r.getAssessments("u");
}
QCoro::Task<> submit(const AssessmentsRepository &r) {
    co_await r.submitAssessmentValue("u", Json::object());
}

// Errors on the assessments list or the first values fetch surface as GetAssessmentsFailure even
// inside getAssessmentCategories. Only the dimensions and the second values fetch give
// GetAssessmentCategoriesFailure, and a 404 on one assessment carries no nested cause.
TEST_F(AssessmentsRepositoryTest, BackendErrorsBecomeTheOperationsFailure) {
    // A 201 counts as failure like a 500, and a 200 whose body lacks required fields is an invalid
    // response.
    const FailureCase cases[] = {
        {"404 on one assessment",
         "GET",
         "/api/v1/assessments/3",
         {FakeBackend::status(404)},
         single,
         expect<GetAssessmentFailure>(),
         ""},
        {"500 on one assessment",
         "GET",
         "/api/v1/assessments/3",
         {FakeBackend::status(500)},
         single,
         expect<GetAssessmentFailure>(),
         "GET /assessments/3 returned status 500"},
        {"unreadable assessment",
         "GET",
         "/api/v1/assessments/3",
         {{200, R"({"result":{"id":3}})"}},
         single,
         expect<GetAssessmentFailure>(),
         "GET /assessments/3 returned invalid response"},
        {"500 on the list",
         "GET",
         "/api/v1/assessments",
         {FakeBackend::status(500)},
         list,
         expect<GetAssessmentsFailure>(),
         "GET /assessments returned status 500"},
        {"500 on the values",
         "GET",
         "/api/v1/assessment_values",
         {FakeBackend::status(500)},
         list,
         expect<GetAssessmentsFailure>(),
         "GET /api/v1/assessment_values returned status 500"},
        {"categories: 500 on the list",
         "GET",
         "/api/v1/assessments",
         {FakeBackend::status(500)},
         categories,
         expect<GetAssessmentsFailure>(),
         "GET /assessments returned status 500"},
        {"categories: 201 on the first values",
         "GET",
         "/api/v1/assessment_values",
         {FakeBackend::status(201)},
         categories,
         expect<GetAssessmentsFailure>(),
         "GET /api/v1/assessment_values returned status 201"},
        {"categories: 500 on the dimensions",
         "GET",
         "/api/v1/assessments_dimensions",
         {FakeBackend::status(500)},
         categories,
         expect<GetAssessmentCategoriesFailure>(),
         "GET /api/v1/assessments_dimensions returned status 500"},
        {"categories: unreadable dimensions",
         "GET",
         "/api/v1/assessments_dimensions",
         {{200, "{}"}},
         categories,
         expect<GetAssessmentCategoriesFailure>(),
         "GET /api/v1/assessments_dimensions returned invalid response"},
        {"categories: 500 on the second values",
         "GET",
         "/api/v1/assessment_values",
         {FakeBackend::ok(Json::array()), FakeBackend::status(500)},
         categories,
         expect<GetAssessmentCategoriesFailure>(),
         "GET /api/v1/assessment_values returned status 500"},
        {"500 on the submission",
         "POST",
         "/api/v1/assessment_values",
         {FakeBackend::status(500)},
         submit,
         expect<SubmitAssessmentValue>(),
         "POST /api/v1/assessment_values returned status 500"},
    };
    for (const auto &c : cases) {
        // SetUp runs again so every case starts from the working answers before its own override.
        SetUp();
        backend.on(c.method, c.path, c.answers);
        try {
            test::awaitResult(c.call(repository));
            // Reached only when the operation returned without throwing.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const AssessmentsException &failure) {
            SCOPED_TRACE(c.name);
            c.expectFailure();
            const std::string nested = test::nestedMessage(failure);
            if (*c.nestedLabel == '\0') {
                EXPECT_EQ(nested, "") << "an absent assessment has no cause";
            } else {
                // rfind with position 0 returns 0 only when nested starts with the label.
                EXPECT_EQ(nested.rfind(c.nestedLabel, 0), 0u) << nested;
            }
        }
    }
}

// A closed loopback port gives ConnectionError and an empty base URL gives InvalidUrlError, for
// each of the four operations, without being wrapped in an AssessmentsException.
TEST_F(AssessmentsRepositoryTest, TransportFailuresPassThroughUnwrapped) {
    const AssessmentsRepository refused(std::make_shared<api::VoqaApi>(
        "k", "http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort())));
    const AssessmentsRepository noHost(std::make_shared<api::VoqaApi>("k", ""));
    for (auto call : {single, list, categories, submit}) {
        EXPECT_THROW(test::awaitResult(call(refused)), http::ConnectionError);
        EXPECT_THROW(test::awaitResult(call(noHost)), http::InvalidUrlError);
    }
}

} // namespace
} // namespace voqa
