#include "provider_client/provider_client.h"
#include "voqa_components/services/api_providers.h"

#include "loopback_server.h"
#include "platform/http/text_decoding.h"
#include "platform/json/errors.h"
#include "provider_client_fixture.h"

#include <gtest/gtest.h>

using namespace voqa;

namespace {

BackendClient clientFor(const std::string &baseUrl) {
    return BackendClient(BaseOptions{baseUrl, {}});
}

using BackendClientProviderTest = test::ProviderClientFixture;

} // namespace

TEST(ProviderClientTest, JoinsThePathToTheBaseUrlText) {
    struct Case {
        const char *base;
        const char *path;
        http::QueryParameters query;
        const char *expected;
    };
    const Case cases[] = {
        {"http://h:8080", "/api/v1/x", {}, "http://h:8080/api/v1/x"},
        {"http://h/base", "/api/v1/x", {}, "http://h/base/api/v1/x"},
        {"http://h/base/", "/api/v1/x", {}, "http://h/base/api/v1/x"},
        {"http://h//base//", "//api/v1/x", {}, "http://h/base//api/v1/x"}, // "////" gives "//"
        {"http://h/a", "///x", {}, "http://h/a//x"},                       // one pass, as a replace-all
        {"http://h", "api/v1/x", {}, "http://hapi/v1/x"},                  // appended as text, no slash added
        {"", "/api/v1/x", {}, "/api/v1/x"},
        {"h:8080//x", "/y//z", {}, "h:8080//x/y//z"}, // no ":/" at all: left alone
        {"http://h/redirect?to=http://o//p",
         "/q//r",
         {},
         "http://h/redirect?to=http://o//p/q//r"}, // two ":/"
        {"http://h", "https://other/p", {}, "https://other/p"},
        {"http://h", "/list", {{"tags", "recommended"}}, "http://h/list?tags=recommended"},
        {"http://h?x=1", "/list", {{"tags", "a b"}}, "http://h?x=1/list&tags=a%20b"},
        {"http://h",
         "/gen",
         {{"user_id", "ana&co"}, {"available_equipment[12]", "12"}},
         "http://h/gen?user_id=ana%26co&available_equipment%5B12%5D=12"},
        {"http://h", "/list", {{"tags", ""}}, "http://h/list?tags="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.path);
        EXPECT_EQ(clientFor(c.base).requestUrl(c.path, c.query), c.expected);
    }
}

TEST_F(BackendClientProviderTest, BuildsAFreshClientFromTheKeysOnEveryRead) {
    const auto before = container.read(backendClientProvider);
    EXPECT_EQ(before->options().baseUrl, "");
    EXPECT_EQ(before->options().headers, (http::Headers{{"authorization", "Apikey "}}));

    setKeys("http://h/base", "k-1");
    test::settle(); // the unwatched client is disposed on a later turn
    EXPECT_FALSE(container.exists(backendClientProvider));
    const auto after = container.read(backendClientProvider);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->options().baseUrl, "http://h/base");
    EXPECT_EQ(after->options().headers, (http::Headers{{"authorization", "Apikey k-1"}}));
    // The client handed out stays usable after its provider is gone.
    test::settle();
    EXPECT_EQ(after->requestUrl("/x"), "http://h/base/x");
}

TEST(ProviderClientTest, DecodesBodiesLabelledJsonAndKeepsOthersAsText) {
    test::LoopbackServer server;
    auto client = std::make_shared<BackendClient>(BaseOptions{server.baseUrl().toString().toStdString(), {}});
    struct Case {
        const char *type;
        bool decoded;
    };
    const Case cases[] = {
        {"application/json", true},   {"application/json; charset=utf-8", true},
        {"Application/JSON", true},   {"application/problem+json", true},
        {"text/json", true},          {"text/plain", false},
        {"application/jsonp", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        server.respond({200, R"({"a":[1,2.5,"é"]})", {{"Content-Type", c.type}}});
        const auto response = test::await(client->get("/x"));
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->statusCode, 200);
        ASSERT_EQ(std::holds_alternative<json::Json>(response->data), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(std::get<json::Json>(response->data), json::Json::parse(R"({"a":[1,2.5,"é"]})"));
        } else {
            EXPECT_EQ(std::get<std::string>(response->data), R"({"a":[1,2.5,"é"]})");
        }
    }

    server.respond({200, "not json", {{"Content-Type", "application/json"}}});
    EXPECT_THROW(test::await(client->get("/x")), JsonReadError);

    for (int status : {199, 300, 404, 500}) {
        SCOPED_TRACE(status);
        server.respond({status, "{}"});
        try {
            test::awaitResult(client->get("/x", {{"q", "1"}}));
            ADD_FAILURE() << "no error";
        } catch (const BadResponseError &e) {
            EXPECT_EQ(e.statusCode(), status);
            EXPECT_EQ(std::string(e.what()), "Bad response: GET " +
                                                 server.baseUrl().toString().toStdString() +
                                                 "/x returned status " + std::to_string(status));
        }
    }
}

TEST(ProviderClientTest, RedirectsAreBadResponsesAndTheKeyStaysHome) {
    test::LoopbackServer server;
    test::LoopbackServer elsewhere; // another origin that would answer with success
    elsewhere.respond({200, R"({"success":true,"result":[]})"});
    auto client = std::make_shared<BackendClient>(
        BaseOptions{server.baseUrl().toString().toStdString(), {{"authorization", "Apikey secret"}}});
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        server.respond({status, "moved", {{"Location", elsewhere.url("/x").toEncoded()}}});
        try {
            test::awaitResult(client->get("/x"));
            ADD_FAILURE() << "no error";
        } catch (const BadResponseError &e) {
            EXPECT_EQ(e.statusCode(), status);
        }
    }
    EXPECT_EQ(server.requests().size(), 5u);
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST(ProviderClientTest, ErrorTextsNeverCarryUserInfoOrTheQuery) {
    test::LoopbackServer server;
    server.respond({404, "{}"});
    const std::string base = "http://usr7:pa55word@127.0.0.1:" + std::to_string(server.port());
    auto client = std::make_shared<BackendClient>(BaseOptions{base, {}});
    try {
        test::awaitResult(client->get("/x?api_key=k3y", {{"token", "t0ken"}}));
        ADD_FAILURE() << "no error";
    } catch (const BadResponseError &e) {
        EXPECT_EQ(e.statusCode(), 404);
        EXPECT_EQ(std::string(e.what()), "Bad response: GET http://127.0.0.1:" +
                                             std::to_string(server.port()) + "/x returned status 404");
    }
}

TEST(ProviderClientTest, BodiesThatAreNotValidTextAreRefused) {
    test::LoopbackServer server;
    auto client = std::make_shared<BackendClient>(BaseOptions{server.baseUrl().toString().toStdString(), {}});
    struct Case {
        const char *type;
        QByteArray body;
        bool refused;
    };
    const Case cases[] = {
        {"application/json", "{\"a\":\"caf\xe9\"}", true},
        {"text/plain", "caf\xe9", true},
        {"application/json; charset=utf-8", "{\"a\":\"caf\xe9\"}", true},
        {"application/json; charset=iso-8859-1", "{\"a\":\"caf\xe9\"}", false},
        {"application/json", "{\"a\":\"caf\xc3\xa9\"}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        server.respond({200, c.body, {{"Content-Type", c.type}}});
        if (c.refused) {
            try {
                test::awaitResult(client->get("/x"));
                ADD_FAILURE() << "no error";
            } catch (const BadResponseError &e) {
                EXPECT_EQ(e.statusCode(), 200);
                EXPECT_EQ(std::string(e.what()), "Bad response: GET " +
                                                     server.baseUrl().toString().toStdString() +
                                                     "/x returned a body that is not valid text");
            }
        } else {
            const auto response = test::await(client->get("/x"));
            ASSERT_TRUE(response.has_value());
            const std::string text = std::holds_alternative<json::Json>(response->data)
                                         ? std::get<json::Json>(response->data).dump()
                                         : std::get<std::string>(response->data);
            EXPECT_EQ(text, "{\"a\":\"caf\xc3\xa9\"}");
        }
    }
}

TEST_F(BackendClientProviderTest, AKeyChangeIsSeenByTheNextReadInTheSameTurn) {
    setKeys("http://a", "k-1");
    const auto first = container.read(backendClientProvider);
    setKeys("http://b/base", "k-2");
    const auto second = container.read(backendClientProvider);
    EXPECT_EQ(second->options().baseUrl, "http://b/base");
    EXPECT_EQ(second->options().headers, (http::Headers{{"authorization", "Apikey k-2"}}));
    // A client already handed out keeps the keys it was built with.
    EXPECT_EQ(first->options().baseUrl, "http://a");
    EXPECT_EQ(first->options().headers, (http::Headers{{"authorization", "Apikey k-1"}}));
}

TEST_F(BackendClientProviderTest, OperationsInOneTurnUseTheKeysOfTheirMoment) {
    test::LoopbackServer one;
    test::LoopbackServer two;
    for (auto *server : {&one, &two})
        server->respond({200, R"({"success":true,"result":true})"});
    const auto fetch = [this] {
        return fetchEnvelope<bool>(
            backendClientOf(container), "/p", {}, "op",
            [](const json::ObjectReader &envelope) { return envelope.required<bool>("result"); });
    };
    setKeys(one.baseUrl().toString().toStdString(), "k-1");
    auto first = fetch();
    setKeys(two.baseUrl().toString().toStdString() + "/base", "k-2");
    auto second = fetch();
    EXPECT_TRUE(run(std::move(first)));
    EXPECT_TRUE(run(std::move(second)));
    ASSERT_EQ(one.requests().size(), 1u);
    ASSERT_EQ(two.requests().size(), 1u);
    EXPECT_EQ(one.requests()[0].header("authorization"), "Apikey k-1");
    EXPECT_EQ(two.requests()[0].requestLine(), "GET /base/p");
    EXPECT_EQ(two.requests()[0].header("authorization"), "Apikey k-2");
}

TEST(ProviderClientTest, PlainExceptionTextFormCarriesOnePrefix) {
    const voqa::Exception e("boom");
    EXPECT_EQ(e.message(), "boom");
    EXPECT_EQ(e.toString(), "Exception: boom");
    EXPECT_STREQ(e.what(), "Exception: boom");
    EXPECT_EQ(textFormOf(std::make_exception_ptr(e)), "Exception: boom");
    EXPECT_EQ(textFormOf(std::make_exception_ptr(std::runtime_error("plain"))), "plain");
    EXPECT_EQ(textFormOf(std::make_exception_ptr(42)), "Unknown error");
}

// A body nested past the JSON depth limit is refused as text that is not JSON, whichever way it is
// labelled, before the envelope handling writes or copies it recursively.
TEST_F(BackendClientProviderTest, BodiesNestedTooDeeplyAreRefused) {
    test::LoopbackServer server;
    setKeys(server.baseUrl().toString().toStdString(), "k");
    const std::string body =
        R"({"success":true,"result":)" + std::string(70'000, '[') + std::string(70'000, ']') + "}";
    for (const char *type : {"application/json", "text/plain"}) {
        SCOPED_TRACE(type);
        server.respond({200, QByteArray::fromStdString(body), {{"Content-Type", type}}});
        try {
            test::awaitResult(detail::fetchSuccessfulEnvelope(backendClientOf(container), "/x", {}, "fetch"));
            ADD_FAILURE() << "a body nested 70000 deep was taken";
        } catch (const JsonReadError &error) {
            EXPECT_EQ(error.kind(), JsonReadError::Kind::Format);
        }
    }
}

TEST_F(BackendClientProviderTest, OversizedAndUnreadableAnswersFailWithShortTexts) {
    test::LoopbackServer server;
    setKeys(server.baseUrl().toString().toStdString(), "k");
    const std::string longToken = "{\"success\":\"" + std::string(5000, 'a');
    struct Case {
        const char *name;
        QByteArray body;
        QByteArray type;
        std::string start; // how the failure text begins
    };
    const Case cases[] = {
        {"too large", QByteArray(http::HttpClient::kMaxBodyBytes + 1, ' '), "application/json",
         "Exception: Response body larger than 16777216 bytes: GET " +
             server.baseUrl().toString().toStdString() + "/p"},
        {"labelled json, not json", QByteArray::fromStdString(longToken), "application/json",
         "Exception: not JSON: "},
        {"text, not json", QByteArray::fromStdString(longToken), "text/plain", "Exception: not JSON: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.respond({200, c.body, {{"Content-Type", c.type}}});
        const std::string failure = failureOf(fetchEnvelope<bool>(
            backendClientOf(container), "/p", {}, "op",
            [](const json::ObjectReader &envelope) { return envelope.required<bool>("result"); }));
        EXPECT_EQ(failure.substr(0, c.start.size()), c.start) << failure.substr(0, 200);
        EXPECT_LE(failure.size(), std::string("Exception: ").size() + http::kQuotedBodyBytes);
    }
}
