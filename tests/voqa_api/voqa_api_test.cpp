#include "voqa_api/voqa_api.h"

#include "platform/json/errors.h"
#include "voqa_api/resources/assessments_resource.h"
#include "voqa_api/resources/prescriptions_resource.h"
#include "voqa_api/resources/relief_resource.h"

#include "loopback_server.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace voqa::api {
namespace {

struct UrlCase {
    const char *base;
    const char *path;
    std::optional<http::QueryParameters> query;
    const char *expected;
};

TEST(VoqaApiUrls, ReplaceTheBasePathAndKeepOrReplaceTheQuery) {
    const UrlCase cases[] = {
        {"http://h.test/base/", "/api/v1/assessments", std::nullopt, "http://h.test/api/v1/assessments"},
        {"http://h.test/base/?x=1", "/api/v1/assessments", std::nullopt,
         "http://h.test/api/v1/assessments?x=1"},
        {"http://h.test/base/?x=1", "/api/v1/assessment_values",
         http::QueryParameters{{"user_id", "u 1&2+3"}},
         "http://h.test/api/v1/assessment_values?user_id=u%201%262%2B3"},
        {"https://user:pw@h.test:8443/base#frag", "/api/v1/a", std::nullopt,
         "https://user:pw@h.test:8443/api/v1/a#frag"},
        {"http://h.test", "api/v1/a", std::nullopt, "http://h.test/api/v1/a"},
        {"http://h.test/", "/api/v1/a", http::QueryParameters{{"a", "1"}, {"b", "[x]"}},
         "http://h.test/api/v1/a?a=1&b=%5Bx%5D"},
        {"", "/api/v1/a", std::nullopt, "/api/v1/a"},
        {"localhost:8080", "/api/v1/a", std::nullopt, "localhost:/api/v1/a"},
    };
    for (const auto &c : cases) {
        const VoqaApi api("k", c.base);
        EXPECT_EQ(api.requestUrl(c.path, c.query).toString(QUrl::FullyEncoded).toStdString(), c.expected)
            << c.base;
    }
}

TEST(VoqaApiUrls, TextThatIsNotAUriFailsConstruction) {
    for (const char *text :
         {"http://exa mple.test/", "http://h.test:port/", "http://[::1/",
          "http://usr7:pa55word@exa mple.test/?api_key=k3y", "http://usr7:pa55word@[::1/x?api_key=k3y"}) {
        try {
            VoqaApi("k", text);
            ADD_FAILURE() << text << ": no error";
        } catch (const FormatError &error) {
            const std::string message = error.what();
            EXPECT_FALSE(message.empty()) << text;
            // The reason only: never the text itself, which may hold credentials.
            for (const char *secret : {"usr7", "pa55word", "api_key", "k3y", "mple.test"})
                EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
}

TEST(VoqaApiHeaders, AreFreshEachTimeAndCarryTheKey) {
    const VoqaApi api("secret", "http://h.test");
    auto headers = api.headers();
    EXPECT_EQ(headers, (http::Headers{{"Authorization", "Apikey secret"}}));
    VoqaApi::addContentTypeJson(headers);
    EXPECT_EQ(headers,
              (http::Headers{{"Authorization", "Apikey secret"}, {"content-type", "application/json"}}));
    EXPECT_EQ(api.headers().size(), 1u);
    EXPECT_EQ(VoqaApi("", "").headers(), (http::Headers{{"Authorization", "Apikey "}}));
}

TEST(VoqaApiResources, AreCreatedOnceAndHoldTheirClient) {
    const auto api = std::make_shared<VoqaApi>("k", "http://h.test");
    EXPECT_EQ(&api->assessmentsResource(), &api->assessmentsResource());
    EXPECT_EQ(&api->prescriptionsResource(), &api->prescriptionsResource());
    EXPECT_EQ(&api->reliefResource(), &api->reliefResource());
    EXPECT_EQ(&api->assessmentsResource().api(), api.get());
    EXPECT_EQ(&api->prescriptionsResource().api(), api.get());
    EXPECT_EQ(&api->reliefResource().api(), api.get());
    // Providers hand out const clients; operations must still be able to keep them alive.
    const auto constApi = std::make_shared<const VoqaApi>("k", "http://h.test");
    EXPECT_EQ(constApi->weak_from_this().lock(), constApi);
}

TEST(VoqaApiWire, GetAndPostSendExactlyTheseHeaders) {
    test::RawCaptureServer raw;
    const auto api =
        std::make_shared<VoqaApi>("", "http://127.0.0.1:" + std::to_string(raw.port()) + "/base/?x=1");
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(raw.port()) + "\r\n";

    auto get = test::await(api->get("/api/v1/assessments"));
    ASSERT_TRUE(get);
    auto post = test::await(api->post("/api/v1/assessment_values", "[1]"));
    ASSERT_TRUE(post);
    EXPECT_EQ(post->statusCode, 200);

    ASSERT_EQ(raw.requests().size(), 2u);
    EXPECT_TRUE(raw.requests()[0].startsWith("GET /api/v1/assessments?x=1 HTTP/1.1\r\n" + host +
                                             "Authorization: Apikey \r\nConnection:"))
        << raw.requests()[0].toStdString();
    EXPECT_TRUE(raw.requests()[1].startsWith("POST /api/v1/assessment_values?x=1 HTTP/1.1\r\n" + host +
                                             "Authorization: Apikey \r\ncontent-type: application/json\r\n"))
        << raw.requests()[1].toStdString();
    EXPECT_TRUE(raw.requests()[1].endsWith("\r\n\r\n[1]"));
}

} // namespace
} // namespace voqa::api
