#include "voqa_components/services/provider_client/provider_client.h"

#include "loopback_server.h"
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
        if (c.decoded)
            EXPECT_EQ(std::get<json::Json>(response->data), json::Json::parse(R"({"a":[1,2.5,"é"]})"));
        else
            EXPECT_EQ(std::get<std::string>(response->data), R"({"a":[1,2.5,"é"]})");
    }

    server.respond({200, "not json", {{"Content-Type", "application/json"}}});
    EXPECT_THROW(test::await(client->get("/x")), JsonReadError);

    for (int status : {199, 300, 404, 500}) {
        SCOPED_TRACE(status);
        server.respond({status, "{}"});
        try {
            test::await(client->get("/x", {{"q", "1"}}));
            ADD_FAILURE() << "no error";
        } catch (const BadResponseError &e) {
            EXPECT_EQ(e.statusCode(), status);
            EXPECT_EQ(std::string(e.what()), "Bad response: GET " +
                                                 server.baseUrl().toString().toStdString() +
                                                 "/x?q=1 returned status " + std::to_string(status));
        }
    }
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
            test::await(detail::fetchSuccessfulEnvelope(container, "/x", {}, "fetch"));
            ADD_FAILURE() << "a body nested 70000 deep was taken";
        } catch (const JsonReadError &error) {
            EXPECT_EQ(error.kind(), JsonReadError::Kind::Format);
        }
    }
}
