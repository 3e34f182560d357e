/*
 * Tests the health score repository over a loopback HTTP server and a sandbox server, along with
 * the JSON models it returns. The fixture points the module keys at the loopback URL with an API
 * key. Each test queues canned responses, reads the repository from the container, runs one call,
 * then checks the value, the recorded requests or the failure text. Reading is strict: a missing
 * or null score counts as zero, but wrong types fail, and one bad flag fails the whole list. A
 * false success flag becomes an exception carrying error_message or a default text, and a 401
 * status reports the method, URL and status.
 */
#include "health_score_repository/health_score_repository.h"
#include "voqa_components/services/api_providers.h"

#include "loopback_server.h"
#include "platform/json/errors.h"
#include "provider_client_fixture.h"
#include "sandbox_server.h"

#include <gtest/gtest.h>

#include <functional>

using namespace voqa;
using namespace voqa::health;
using json::Json;

namespace {

class HealthScoreRepositoryTest : public test::ProviderClientFixture {
protected:
    void SetUp() override { setKeys(server.baseUrl().toString().toStdString(), "key-1"); }

    // Reads the provider on every call because it is disposed once unused, as
    // ProviderIsDisposedWhenUnusedAndRebuiltWithNewKeys shows.
    std::shared_ptr<IHealthScoreRepository> repository() {
        return container.read(healthScoreRepositoryProvider);
    }

    test::LoopbackServer server;
};

} // namespace

TEST(UserBodyFlagTest, ReadsStrictlyAndWritesInOrder) {
    const UserBodyFlag flag =
        json::readText<UserBodyFlag>(R"({"label":"Neck","status":"RED","body_segment_id":1})");
    EXPECT_EQ(flag, (UserBodyFlag{1, "RED", "Neck"}));
    // Input keys may come in any order, but output is always written as body_segment_id, status,
    // label.
    EXPECT_EQ(flag.toJson().dump(), R"({"body_segment_id":1,"status":"RED","label":"Neck"})");
    EXPECT_EQ(flag.toString(), "UserBodyFlag(bodySegmentId: 1, status: RED, label: Neck)");
    EXPECT_EQ(json::read<UserBodyFlag>(flag.toJson()).hash(), flag.hash());
    // Each text either drops one field, gives the id as a string or sets status to null, and every
    // one must throw.
    for (const char *text : {R"({"status":"RED","label":"Neck"})", R"({"body_segment_id":1,"label":"Neck"})",
                             R"({"body_segment_id":1,"status":"RED"})",
                             R"({"body_segment_id":"1","status":"RED","label":"Neck"})",
                             R"({"body_segment_id":1,"status":null,"label":"Neck"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(json::readText<UserBodyFlag>(text), JsonReadError);
    }
}

TEST(HealthScoreStateTest, ComparesDeeplyAndNamesItsFields) {
    const HealthScoreState a{74, {{1, "RED", "Neck"}, {2, "GREEN", "Hips"}}, 7};
    const HealthScoreState b{74, {{1, "RED", "Neck"}, {2, "GREEN", "Hips"}}, 7};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a, (HealthScoreState{74, {{1, "RED", "Neck"}, {2, "GREEN", "Hips"}}, 8}));
    // Flag order matters, and the next line shows that status comparison is case-sensitive.
    EXPECT_NE(a, (HealthScoreState{74, {{2, "GREEN", "Hips"}, {1, "RED", "Neck"}}, 7}));
    EXPECT_NE(a, (HealthScoreState{74, {{1, "red", "Neck"}, {2, "GREEN", "Hips"}}, 7}));
    EXPECT_EQ(a.toString(),
              "HealthScoreState(score: 74, userBodyFlags: [UserBodyFlag(bodySegmentId: 1, status: RED, "
              "label: Neck), UserBodyFlag(bodySegmentId: 2, status: GREEN, label: Hips)], "
              "totalBodyFlags: 7)");
}

TEST_F(HealthScoreRepositoryTest, SendsTheUserInTheQuery) {
    server.respond({200, R"({"success":true,"result":{"movement_health_score":74}})"});
    // The user id is percent-encoded, so a space becomes %20 and "&" becomes %26, as the request
    // line below checks.
    EXPECT_EQ(run(repository()->getUserHealthScore("ana maria&co")), 74);
    server.respond({200, R"({"success":true,"result":[]})"});
    EXPECT_TRUE(run(repository()->getUserBodyFlags("")).empty());
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].requestLine(),
              "GET /api/v1/movement_health/score?user_id=ana%20maria%26co");
    // An empty user id still sends the key with no value.
    EXPECT_EQ(server.requests()[1].requestLine(), "GET /api/v1/body_segments/user_body_flags?user_id=");
    for (const auto &request : server.requests())
        EXPECT_EQ(request.header("authorization"), "Apikey key-1");
}

TEST_F(HealthScoreRepositoryTest, ScoreIsAnIntegerOrZero) {
    struct Case {
        const char *result;
        std::optional<std::int64_t> score; // none: the read fails with `failure`
        const char *failure;
    };
    // A missing or null score reads as 0, but 72.0 fails just like 72.5 because the number is
    // stored as a double. A result that is an array or null fails at the result key.
    const Case cases[] = {
        {R"({"movement_health_score":100})", 100, nullptr},
        {R"({"movement_health_score":0})", 0, nullptr},
        {R"({})", 0, nullptr},
        {R"({"movement_health_score":null})", 0, nullptr},
        {R"({"movement_health_score":72.5})", std::nullopt,
         "Exception: key result.movement_health_score: expected integer, got double"},
        {R"({"movement_health_score":72.0})", std::nullopt,
         "Exception: key result.movement_health_score: expected integer, got double"},
        {R"({"movement_health_score":"72"})", std::nullopt,
         "Exception: key result.movement_health_score: expected integer, got string"},
        {R"([72])", std::nullopt, "Exception: key result: expected object, got array"},
        {R"(null)", std::nullopt, "Exception: key result: expected object, got null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        server.respond({200, QByteArray(R"({"success":true,"result":)") + c.result + "}"});
        if (c.score) {
            EXPECT_EQ(run(repository()->getUserHealthScore("u")), *c.score);
        } else {
            EXPECT_EQ(failureOf(repository()->getUserHealthScore("u")), c.failure);
        }
    }
    // Leaving out result entirely reads as null and fails, unlike a missing score inside result.
    server.respond({200, R"({"success":true})"});
    EXPECT_EQ(failureOf(repository()->getUserHealthScore("u")),
              "Exception: key result: expected object, got null");
}

TEST_F(HealthScoreRepositoryTest, FlagsKeepTheirOrderAndOneBadFlagFailsAll) {
    server.respond(
        {200, R"({"success":true,"result":[{"body_segment_id":4,"status":"RED","label":"Lower Back"},
        {"body_segment_id":1,"status":"red","label":"Neck"}]})"});
    // Statuses are kept exactly as sent, with "red" left lowercase, and the flags keep the
    // server's order rather than being sorted by id.
    EXPECT_EQ(run(repository()->getUserBodyFlags("u")),
              (std::vector<UserBodyFlag>{{4, "RED", "Lower Back"}, {1, "red", "Neck"}}));

    // The failure path names the index of the bad element, for example result[1].body_segment_id.
    const std::pair<const char *, const char *> broken[] = {
        {R"({"success":true,"result":[{"body_segment_id":4,"status":"RED","label":"Lower Back"},{"status":"RED"}]})",
         "Exception: key result[1].body_segment_id: required value is missing"},
        {R"({"success":true,"result":[{"body_segment_id":4,"status":"RED","label":"Lower Back"},"Neck"]})",
         "Exception: key result[1]: expected object, got string"},
        {R"({"success":true,"result":{}})", "Exception: key result: expected array, got object"},
    };
    for (const auto &[body, failure] : broken) {
        SCOPED_TRACE(body);
        server.respond({200, body});
        EXPECT_EQ(failureOf(repository()->getUserBodyFlags("u")), failure);
    }
}

TEST_F(HealthScoreRepositoryTest, RefusalsAndBadAnswersBecomePlainExceptions) {
    struct Case {
        test::CannedResponse response;
        std::string score;
        std::string flags;
    };
    const std::string base = server.baseUrl().toString().toStdString();
    // With success false, the text gets a doubled "Exception: " prefix and carries error_message;
    // when that is missing or null, it falls back to "Error " plus the method name. A string
    // "false" fails the boolean type check, and a 401 status is reported from the status alone,
    // even though the body carries a message.
    const Case cases[] = {
        {{200, R"({"success":false,"error_message":"Unknown user"})"},
         "Exception: Exception: Unknown user",
         "Exception: Exception: Unknown user"},
        {{200, R"({"success":false})"},
         "Exception: Exception: Error getUserHealthScore",
         "Exception: Exception: Error getUserBodyFlags"},
        {{200, R"({"success":false,"error_message":null})"},
         "Exception: Exception: Error getUserHealthScore",
         "Exception: Exception: Error getUserBodyFlags"},
        {{200, R"({"success":"false"})"},
         "Exception: key success: expected boolean, got string",
         "Exception: key success: expected boolean, got string"},
        {{401, R"({"success":false,"error_message":"Invalid API key"})"},
         "Exception: Bad response: GET " + base + "/api/v1/movement_health/score returned status 401",
         "Exception: Bad response: GET " + base +
             "/api/v1/body_segments/user_body_flags returned status 401"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.response.body.toStdString());
        server.respond(c.response);
        EXPECT_EQ(failureOf(repository()->getUserHealthScore("u")), c.score);
        EXPECT_EQ(failureOf(repository()->getUserBodyFlags("u")), c.flags);
    }
}

TEST_F(HealthScoreRepositoryTest, ProviderIsDisposedWhenUnusedAndRebuiltWithNewKeys) {
    server.respond({200, R"({"success":true,"result":{"movement_health_score":1}})"});
    EXPECT_EQ(run(repository()->getUserHealthScore("u")), 1);
    // Settling lets the unused provider be disposed, so the next read after setKeys builds a
    // repository that sends key-2.
    test::settle();
    EXPECT_FALSE(container.exists(healthScoreRepositoryProvider));

    setKeys(server.baseUrl().toString().toStdString(), "key-2");
    EXPECT_EQ(run(repository()->getUserHealthScore("u")), 1);
    EXPECT_EQ(server.requests().back().header("authorization"), "Apikey key-2");
}

TEST_F(HealthScoreRepositoryTest, ReadsWhatTheSandboxServes) {
    test::SandboxServer sandbox;
    ASSERT_TRUE(sandbox.listening());
    setKeys(sandbox.baseUrl(), sandbox.apiKey());
    EXPECT_EQ(run(repository()->getUserHealthScore("demo-user")), 74);
    EXPECT_EQ(run(repository()->getUserHealthScore("new-user")), 0); // the score is null there
    const std::vector<UserBodyFlag> flags = run(repository()->getUserBodyFlags("demo-user"));
    // The demo user in the sandbox has more than four flags, while the new user has none.
    EXPECT_GT(flags.size(), 4u);
    EXPECT_TRUE(run(repository()->getUserBodyFlags("new-user")).empty());

    // A wrong key produces a 401 whose message quotes the sandbox URL.
    setKeys(sandbox.baseUrl(), "wrong-key");
    EXPECT_EQ(failureOf(repository()->getUserBodyFlags("demo-user")),
              "Exception: Bad response: GET " + sandbox.baseUrl() +
                  "/api/v1/body_segments/user_body_flags returned status 401");
}
