#include "voqa_api/api_client_error.h"
#include "voqa_api/resources/assessments_resource.h"
#include "voqa_api/resources/prescriptions_resource.h"
#include "voqa_api/resources/relief_resource.h"
#include "voqa_api/voqa_api.h"

#include "api_samples.h"
#include "loopback_server.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace voqa::api {
namespace {

using test::CannedResponse;
using test::Json;

CannedResponse ok(const Json &result) {
    return {200, QByteArray::fromStdString(test::envelope(result))};
}

class ResourceTest : public ::testing::Test {
protected:
    std::shared_ptr<VoqaApi> makeApi(const std::string &suffix = "") {
        return std::make_shared<VoqaApi>("key-1", server.baseUrl().toString().toStdString() + suffix);
    }
    template <class T> T run(QCoro::Task<T> task) { return test::awaitResult(std::move(task)); }
    // The one request sent; any other count fails the test here rather than reading past the list.
    const test::RecordedRequest &onlyRequest() {
        const auto &requests = server.requests();
        if (requests.size() != 1)
            throw std::runtime_error("expected one request, got " + std::to_string(requests.size()));
        return requests.front();
    }
    static void expectGetHeaders(const test::RecordedRequest &request) {
        EXPECT_EQ(request.headerNames().mid(0, 3),
                  (QList<QByteArray>{"Host", "Authorization", "Connection"}));
        EXPECT_EQ(request.header("Authorization"), "Apikey key-1");
        EXPECT_TRUE(request.header("content-type").isEmpty());
    }
    static void expectPostHeaders(const test::RecordedRequest &request) {
        EXPECT_EQ(request.headerNames().mid(0, 3),
                  (QList<QByteArray>{"Host", "Authorization", "content-type"}));
        EXPECT_EQ(request.header("Authorization"), "Apikey key-1");
        EXPECT_EQ(request.header("content-type"), "application/json");
    }

    test::LoopbackServer server;
    std::shared_ptr<VoqaApi> api = makeApi("/base/?x=1");
};

TEST_F(ResourceTest, GetAssessmentAsksForOneIdAndReadsTheResult) {
    server.respond(ok(test::assessmentJson(5)));
    const auto assessment = run(api->assessmentsResource().getAssessment(5));
    ASSERT_TRUE(assessment);
    EXPECT_EQ(*assessment, json::read<Assessment>(test::assessmentJson(5)));
    EXPECT_EQ(onlyRequest().requestLine(), "GET /api/v1/assessments/5?x=1");
    expectGetHeaders(onlyRequest());
}

TEST_F(ResourceTest, FetchByIdTurnsA404IntoNothing) {
    server.respond({404, "missing"});
    EXPECT_EQ(run(api->assessmentsResource().getAssessment(5)), std::nullopt);
    EXPECT_EQ(run(api->prescriptionsResource().getPrescribedExercise(6)), std::nullopt);
}

TEST_F(ResourceTest, GetAssessmentsKeepsTheServerOrder) {
    server.respond(
        ok(Json::array({test::assessmentJson(3), test::assessmentJson(1), test::assessmentJson(2)})));
    const auto list = run(api->assessmentsResource().getAssessments());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[1].id, 1);
    EXPECT_EQ(list[2].id, 2);
    EXPECT_EQ(onlyRequest().requestLine(), "GET /api/v1/assessments?x=1");
    expectGetHeaders(onlyRequest());

    server.clearRequests();
    server.respond(ok(Json::array()));
    EXPECT_TRUE(run(api->assessmentsResource().getAssessments()).empty());
}

TEST_F(ResourceTest, UserValuesAreAskedForWithTheEncodedUserIdOnly) {
    server.respond(ok(Json::array({test::userValueJson(1, 5), test::userValueJson(2, 6)})));
    const auto values = run(api->assessmentsResource().getUserAssessmentsValues("user 1&2+3"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].assessmentId, 6);
    EXPECT_EQ(onlyRequest().requestLine(), "GET /api/v1/assessment_values?user_id=user%201%262%2B3");
    expectGetHeaders(onlyRequest());
}

TEST_F(ResourceTest, DimensionsAreReadAsOneObject) {
    server.respond(ok(Json{{"assessment_series", Json::array({test::serieJson(1)})},
                           {"assessment_categories", Json::array({test::categoryJson(2)})}}));
    const auto dimensions = run(api->assessmentsResource().getAssessmenstDimensions());
    EXPECT_EQ(dimensions.assessmentSeries.size(), 1u);
    EXPECT_EQ(dimensions.assessmentCategories.at(0).id, 2);
    EXPECT_EQ(onlyRequest().requestLine(), "GET /api/v1/assessments_dimensions?x=1");
}

TEST_F(ResourceTest, SubmissionPostsOneObjectInAnArrayAndIgnoresTheAnswerBody) {
    server.respond({200, "this is not read"});
    Json values = Json::object();
    values["12"] = Json{{"left_value", "1"}, {"right_value", "2"}};
    values["4"] = "3";
    run(api->assessmentsResource().submitAssessmentValue(values, "user-1"));
    const auto &request = onlyRequest();
    EXPECT_EQ(request.requestLine(), "POST /api/v1/assessment_values?x=1");
    expectPostHeaders(request);
    EXPECT_EQ(
        request.body,
        R"([{"user_id":"user-1","assessment_values":{"12":{"left_value":"1","right_value":"2"},"4":"3"}}])");
}

TEST_F(ResourceTest, AnswerMapsNeverFilledGoOutAsEmptyObjects) {
    server.respond(ok(Json{{"node_id", 1}}));
    run(api->reliefResource().nextPage(Json(), 0, 5));
    run(api->assessmentsResource().submitAssessmentValue(Json(), "u"));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].body, R"({"current_node":0,"assessment_values":{}})");
    EXPECT_EQ(server.requests()[1].body, R"([{"user_id":"u","assessment_values":{}}])");
}

TEST_F(ResourceTest, BodySegmentsAreAskedForWithoutEquipment) {
    server.respond(ok(Json::array({test::segmentJson(1, Json::array({test::exerciseJson(7)}))})));
    const auto segments = run(api->prescriptionsResource().getBodySegmentExercises("u1"));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].prescribedExercises.at(0).id, 7);
    EXPECT_EQ(onlyRequest().requestLine(),
              "GET /api/v1/body_segments/body_segment_exercises?user_id=u1&exclude_all_equipment=true");
    expectGetHeaders(onlyRequest());
}

TEST_F(ResourceTest, PrescribedExerciseIsReadByItsId) {
    server.respond(ok(test::exerciseJson(6)));
    const auto exercise = run(api->prescriptionsResource().getPrescribedExercise(6));
    ASSERT_TRUE(exercise);
    EXPECT_EQ(exercise->name, "Exercise 6");
    EXPECT_EQ(onlyRequest().requestLine(), "GET /api/v1/partner_exercises/6?x=1");
}

TEST_F(ResourceTest, NextPagePostsTheNodeAndTheAnswers) {
    server.respond(ok(Json{{"node_id", 4}, {"page", Json{{"type", "Assessment"}, {"id", 12}}}}));
    Json values = Json::object();
    values["9"] = "2";
    values["3"] = "40";
    const auto response = run(api->reliefResource().nextPage(values, 3, 17));
    EXPECT_EQ(response, (ReliefResponse{4, Page{PageType::assessment, 12}}));
    const auto &request = onlyRequest();
    EXPECT_EQ(request.requestLine(), "POST /api/v1/relief/17/next_page?x=1");
    expectPostHeaders(request);
    EXPECT_EQ(request.body, R"({"current_node":3,"assessment_values":{"9":"2","3":"40"}})");
}

// --- every operation against every kind of bad answer ---

struct Operation {
    const char *name;
    std::string label;
    bool byId;     // 404 means "absent"
    bool postOnly; // a 200 body is never read
    std::function<QCoro::Task<>(std::shared_ptr<VoqaApi>)> call;
    Json badElement; // a result of the right shape whose content cannot be read
};

std::vector<Operation> operations() {
    return {
        {"getAssessment", "GET /assessments/5", true, false,
         [](auto api) -> QCoro::Task<> { co_await api->assessmentsResource().getAssessment(5); },
         [] {
             Json j = test::assessmentJson(5);
             j["assessment_type"] = "drop-down";
             return j;
         }()},
        {"getAssessments", "GET /assessments", false, false,
         [](auto api) -> QCoro::Task<> { co_await api->assessmentsResource().getAssessments(); },
         [] {
             Json j = test::assessmentJson(2);
             j["id"] = 2.0;
             return Json::array({test::assessmentJson(1), j});
         }()},
        {"getUserAssessmentsValues", "GET /api/v1/assessment_values", false, false,
         [](auto api) -> QCoro::Task<> { co_await api->assessmentsResource().getUserAssessmentsValues("u"); },
         Json::array({test::userValueJson(1, 2, "u"),
                      [] {
                          Json j = test::userValueJson(2, 2);
                          j["value"] = 3;
                          return j;
                      }()})},
        {"getAssessmenstDimensions", "GET /api/v1/assessments_dimensions", false, false,
         [](auto api) -> QCoro::Task<> { co_await api->assessmentsResource().getAssessmenstDimensions(); },
         Json{{"assessment_series", Json::array()},
              {"assessment_categories", Json::array({Json{{"id", "1"}}})}}},
        {"submitAssessmentValue", "POST /api/v1/assessment_values", false, true,
         [](auto api) -> QCoro::Task<> {
             co_await api->assessmentsResource().submitAssessmentValue(Json::object(), "u");
         },
         Json()},
        {"getPrescribedExercise", "GET /api/v1/partner_exercises/6", true, false,
         [](auto api) -> QCoro::Task<> { co_await api->prescriptionsResource().getPrescribedExercise(6); },
         [] {
             Json j = test::exerciseJson(6);
             j["exercise_cues"] = Json::array({1});
             return j;
         }()},
        {"getBodySegmentExercises", "GET /body_segments/body_segment_exercises", false, false,
         [](auto api) -> QCoro::Task<> {
             co_await api->prescriptionsResource().getBodySegmentExercises("u");
         },
         Json::array({Json{{"body_segment_id", 1},
                           {"status", "x"},
                           {"label", "y"},
                           {"prescribed_exercises", Json::array()}}})},
        {"nextPage", "POST /api/v1/relief/:reliefId/next_page", false, false,
         [](auto api) -> QCoro::Task<> { co_await api->reliefResource().nextPage(Json::object(), 0, 99); },
         Json{{"node_id", 1}, {"page", Json{{"type", "Video"}, {"id", 1}}}}},
    };
}

struct BadAnswer {
    const char *name;
    int status;
    QByteArray body;
    QByteArray contentType = "application/json";
};

TEST_F(ResourceTest, BadAnswersEndInTheNamedErrorWithTheBody) {
    const std::vector<BadAnswer> statusAnswers = {
        {"created", 201, R"({"result":{}})"},
        {"no content", 204, ""},
        {"server error", 500, "Internal Server Error", "text/plain"},
        {"unauthorised", 401, R"({"error":"bad key"})"},
    };
    const std::vector<BadAnswer> bodyAnswers = {
        {"empty object", 200, "{}"},
        {"empty body", 200, ""},
        {"not json", 200, "<html>oops</html>", "text/html"},
        {"top level array", 200, "[]"},
        {"null result", 200, R"({"result":null})"},
        {"text result", 200, R"({"result":"x"})"},
        {"truncated json", 200, R"({"result":[)"},
        {"bytes that are not utf-8", 200, "{\"result\":\"caf\xe9\"}"},
    };
    for (const auto &op : operations()) {
        for (const auto &bad : statusAnswers) {
            server.respond({bad.status, bad.body, {{"Content-Type", bad.contentType}}});
            try {
                run(op.call(api));
                ADD_FAILURE() << op.name << " / " << bad.name << ": no error";
            } catch (const ApiClientError &error) {
                EXPECT_EQ(error.message(), op.label + " returned status " + std::to_string(bad.status) +
                                               " with the following response: \"" + bad.body.toStdString() +
                                               "\"")
                    << op.name << " / " << bad.name;
            }
        }
        if (!op.byId) {
            server.respond({404, "gone"});
            try {
                run(op.call(api));
                ADD_FAILURE() << op.name << ": 404 gave no error";
            } catch (const ApiClientError &error) {
                EXPECT_EQ(error.message(),
                          op.label + " returned status 404 with the following response: \"gone\"");
            }
        }
        std::vector<BadAnswer> answers = bodyAnswers;
        const QByteArray badElement = QByteArray::fromStdString(test::envelope(op.badElement));
        answers.push_back({"unreadable element", 200, badElement});
        // A list where an object belongs and the other way round.
        answers.push_back({"wrong kind of result", 200,
                           op.badElement.is_array() ? R"({"result":{}})" : R"({"result":[]})"});
        for (const auto &bad : answers) {
            server.respond({bad.status, bad.body, {{"Content-Type", bad.contentType}}});
            if (op.postOnly) {
                EXPECT_NO_THROW(run(op.call(api))) << op.name << " / " << bad.name;
                continue;
            }
            try {
                run(op.call(api));
                ADD_FAILURE() << op.name << " / " << bad.name << ": no error";
            } catch (const ApiClientError &error) {
                // Bodies here are ASCII, so their first kilobyte is their first 1024 bytes.
                const std::string shown = bad.name == std::string("bytes that are not utf-8")
                                              ? "{\"result\":\"caf\xef\xbf\xbd\"}"
                                              : bad.body.left(1024).toStdString();
                EXPECT_EQ(error.message(), op.label + " returned invalid response \"" + shown + "\"")
                    << op.name << " / " << bad.name;
            }
        }
    }
}

TEST_F(ResourceTest, RedirectsAreStatusErrorsAndTheKeyStaysHome) {
    test::LoopbackServer elsewhere; // another origin that would answer every request with success
    elsewhere.respond(ok(Json::array()));
    for (const auto &op : operations()) {
        for (int status : {301, 302, 303, 307, 308}) {
            server.respond({status,
                            "moved",
                            {{"Location", elsewhere.url("/api/v1/assessment_values").toEncoded()},
                             {"Content-Type", "text/plain"}}});
            try {
                run(op.call(api));
                ADD_FAILURE() << op.name << " / " << status << ": no error";
            } catch (const ApiClientError &error) {
                EXPECT_EQ(error.message(), op.label + " returned status " + std::to_string(status) +
                                               " with the following response: \"moved\"")
                    << op.name;
            }
        }
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(ResourceTest, QuotedBodiesAreCutToTheirFirstKilobyte) {
    struct Case {
        const char *name;
        std::string body;
        std::string quoted;
    };
    const Case cases[] = {
        {"one kilobyte", std::string(1024, 'a'), std::string(1024, 'a')},
        {"longer", std::string(3000, 'a'), std::string(1024, 'a')},
        {"a character across the limit", std::string(1023, 'a') + "\xc3\xa9" + std::string(5000, 'b'),
         std::string(1023, 'a')},
    };
    for (const auto &op : operations()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(op.name) + " / " + c.name);
            const QByteArray body = QByteArray::fromStdString(c.body);
            server.respond({500, body, {{"Content-Type", "text/plain"}}});
            try {
                run(op.call(api));
                ADD_FAILURE() << "no error";
            } catch (const ApiClientError &error) {
                EXPECT_EQ(error.message(), op.label + " returned status 500 with the following response: \"" +
                                               c.quoted + "\"");
            }
            if (op.postOnly)
                continue;
            server.respond({200, body, {{"Content-Type", "application/json"}}});
            try {
                run(op.call(api));
                ADD_FAILURE() << "no error";
            } catch (const ApiClientError &error) {
                EXPECT_EQ(error.message(), op.label + " returned invalid response \"" + c.quoted + "\"");
            }
        }
    }
}

TEST_F(ResourceTest, TransportFailuresPassThroughUnchanged) {
    server.respond({200, QByteArray(http::HttpClient::kMaxBodyBytes + 1, ' ')});
    for (const auto &op : operations()) {
        EXPECT_THROW(run(op.call(api)), http::ResponseTooLargeError) << op.name;

        const auto refused = std::make_shared<VoqaApi>(
            "k", "http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort()));
        EXPECT_THROW(run(op.call(refused)), http::ConnectionError) << op.name;

        const auto noHost = std::make_shared<VoqaApi>("k", "");
        EXPECT_THROW(run(op.call(noHost)), http::InvalidUrlError) << op.name;
        const auto noScheme = std::make_shared<VoqaApi>("k", "localhost:8080");
        EXPECT_THROW(run(op.call(noScheme)), http::InvalidUrlError) << op.name;
    }
}

TEST_F(ResourceTest, AStalledBackendEndsInTheClientsTimeout) {
    server.respond({.stall = true});
    const auto impatient =
        std::make_shared<VoqaApi>("k", server.baseUrl().toString().toStdString(),
                                  std::make_shared<http::HttpClient>(std::chrono::milliseconds(200)));
    for (const auto &op : operations())
        EXPECT_THROW(run(op.call(impatient)), http::TimeoutError) << op.name;
}

TEST_F(ResourceTest, AClientDroppedDuringARequestStillFinishesIt) {
    server.respond(ok(Json::array({test::assessmentJson(1)})));
    auto task = api->assessmentsResource().getAssessments();
    api.reset();
    EXPECT_EQ(run(std::move(task)).size(), 1u);
}

} // namespace
} // namespace voqa::api
