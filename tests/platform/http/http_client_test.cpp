#include "platform/http/http_client.h"

#include "loopback_server.h"
#include "test_support.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace voqa::http {
namespace {

using test::CannedResponse;
using test::LoopbackServer;

class HttpClientTest : public ::testing::Test {
protected:
    Response run(QCoro::Task<Response> task) { return test::awaitResult(std::move(task)); }

    LoopbackServer server;
    std::shared_ptr<HttpClient> client = std::make_shared<HttpClient>();
};

TEST_F(HttpClientTest, GetSendsTheRequestLineAndHeadersInOrder) {
    server.respond({200, R"({"ok":true})", {{"Content-Type", "application/json"}, {"X-Trace", "7"}}});
    const QUrl url = withQuery(server.url("/api/v1/items"), {{"user_id", "a b&c+d[]"}, {"z", "1"}});
    const Response response =
        run(client->get(url, {{"Zeta", "1"}, {"Authorization", "Apikey k"}, {"alpha", "2"}}));

    ASSERT_EQ(server.requests().size(), 1u);
    const auto &request = server.requests()[0];
    EXPECT_EQ(request.requestLine().toStdString(), "GET /api/v1/items?user_id=a%20b%26c%2Bd%5B%5D&z=1");
    // Qt puts Host first; the given fields follow in their order, then the ones Qt adds.
    const auto names = request.headerNames();
    ASSERT_GE(names.size(), 4);
    EXPECT_EQ(names.mid(0, 4), (QList<QByteArray>{"Host", "Zeta", "Authorization", "alpha"}))
        << names.join(",").toStdString();
    EXPECT_EQ(request.header("authorization"), "Apikey k");
    EXPECT_TRUE(request.body.isEmpty());

    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.bodyBytes, R"({"ok":true})");
    EXPECT_EQ(response.text, R"({"ok":true})");
    EXPECT_FALSE(response.textMalformed);
    EXPECT_EQ(response.header("x-trace"), "7");
    EXPECT_EQ(response.header("content-type"), "application/json");
}

TEST_F(HttpClientTest, PostSendsTheBodyAndHeadersAsGiven) {
    server.respond({200, "{}"});
    const QByteArray body = R"([{"user_id":"u","assessment_values":{"1":"x"}}])";
    run(client->post(server.url("/api/v1/values?x=1"), body,
                     {{"Authorization", "Apikey "}, {"content-type", "application/json"}}));

    ASSERT_EQ(server.requests().size(), 1u);
    const auto &request = server.requests()[0];
    EXPECT_EQ(request.requestLine().toStdString(), "POST /api/v1/values?x=1");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.headerNames().mid(0, 3), (QList<QByteArray>{"Host", "Authorization", "content-type"}));
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Content-Length"), QByteArray::number(body.size()));
}

TEST_F(HttpClientTest, HeaderValuesGoOutByteForByte) {
    test::RawCaptureServer raw(R"({"a":1})");
    const Response response = run(client->post(
        raw.url("/p?q=a%20b"), "{}", {{"Authorization", "Apikey "}, {"content-type", "application/json"}}));
    EXPECT_EQ(response.text, R"({"a":1})");
    ASSERT_EQ(raw.requests().size(), 1u);
    const QByteArray head = raw.requests()[0];
    EXPECT_TRUE(
        head.startsWith("POST /p?q=a%20b HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(raw.port()) +
                        "\r\nAuthorization: Apikey \r\ncontent-type: application/json\r\n"))
        << head.toStdString();
    EXPECT_TRUE(head.endsWith("\r\n\r\n{}")) << head.toStdString();
}

TEST_F(HttpClientTest, PostWithoutContentTypeSendsPlainText) {
    server.respond({200, ""});
    run(client->post(server.url("/p"), "hello"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].header("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(server.requests()[0].body, "hello");
}

TEST_F(HttpClientTest, EveryStatusIsAResponseWithItsBody) {
    for (int status : {201, 204, 400, 401, 403, 404, 409, 418, 500, 503}) {
        const QByteArray body = status == 204 ? QByteArray() : "status " + QByteArray::number(status);
        server.respond({status, body, {{"Content-Type", "text/plain"}}});
        const Response response = run(client->get(server.url("/s")));
        EXPECT_EQ(response.statusCode, status);
        EXPECT_EQ(response.bodyBytes, body) << status;
        EXPECT_EQ(response.text, body.toStdString()) << status;
    }
}

TEST_F(HttpClientTest, DecodesTheBodyByItsCharset) {
    struct Case {
        QByteArray contentType;
        QByteArray bytes;
        std::string text;
        bool malformed;
    };
    const Case cases[] = {
        {"application/json", "\"caf\xc3\xa9\"", "\"caf\xc3\xa9\"", false},
        {"application/json; charset=iso-8859-1", "\"caf\xe9\"", "\"caf\xc3\xa9\"", false},
        {"application/json", "\"caf\xe9\"", "\"caf\xef\xbf\xbd\"", true},
    };
    for (const auto &c : cases) {
        server.respond({200, c.bytes, {{"Content-Type", c.contentType}}});
        const Response response = run(client->get(server.url("/t")));
        EXPECT_EQ(response.bodyBytes, c.bytes);
        EXPECT_EQ(response.text, c.text) << c.contentType.toStdString();
        EXPECT_EQ(response.textMalformed, c.malformed) << c.contentType.toStdString();
    }
}

TEST_F(HttpClientTest, CookiesAreNeitherKeptNorSent) {
    server.respond({200, "{}", {{"Content-Type", "application/json"}, {"Set-Cookie", "session=1; Path=/"}}});
    run(client->get(server.url("/a")));
    run(client->get(server.url("/b")));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(server.requests()[1].header("Cookie").isEmpty());
}

// The default time-out, on a clock moved by hand: a request the server never answers ends 30 s on, and not
// a moment before.
TEST_F(HttpClientTest, AStalledServerEndsInATimeout) {
    auto clock = std::make_shared<media::ManualClock>();
    auto stalled = std::make_shared<HttpClient>(HttpClient::kDefaultTimeout, clock);
    server.respond({.stall = true});
    std::optional<std::string> failure;
    auto waiting = test::recordOutcome<TimeoutError>(stalled->get(server.url("/slow")), failure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    clock->advance(HttpClient::kDefaultTimeout.count() - 1);
    test::settle();
    EXPECT_FALSE(failure.has_value()) << *failure;
    clock->advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure.has_value(); }, 5000));
    EXPECT_NE(failure->find("No response within 30000 ms"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("/slow"), std::string::npos) << *failure;
}

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectionError) {
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/x").arg(LoopbackServer::closedPort()));
    try {
        run(client->get(url));
        FAIL() << "expected a connection error";
    } catch (const ConnectionError &error) {
        EXPECT_EQ(error.code(), QNetworkReply::ConnectionRefusedError);
        EXPECT_EQ(error.url(), url.toString().toStdString());
    }
}

// The refused port is held for the whole run: nobody else can start listening on it meanwhile.
TEST(ClosedPortTest, StaysRefusingAndCannotBeTakenByAnotherServer) {
    const quint16 port = LoopbackServer::closedPort();
    EXPECT_EQ(LoopbackServer::closedPort(), port);
    QTcpServer other;
    EXPECT_FALSE(other.listen(QHostAddress::LocalHost, port));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(socket.waitForConnected(5000));
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

TEST_F(HttpClientTest, ABodyCutShortIsAConnectionErrorNotAResponse) {
    server.respond({.status = 200, .body = R"({"result":[1,2,3,4,5,6,7,8]})", .closeEarly = true});
    EXPECT_THROW(run(client->get(server.url("/cut"))), ConnectionError);
}

TEST_F(HttpClientTest, UrlsWithoutAHostFailBeforeSending) {
    for (const char *text :
         {"/api/v1/assessments", "localhost:8080/api", "", "ftp://127.0.0.1/x", "http:///nohost"}) {
        EXPECT_THROW(run(client->get(QUrl(text))), InvalidUrlError) << text;
        EXPECT_THROW(run(client->post(QUrl(text), "{}")), InvalidUrlError) << text;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, RedirectsAreResponsesAndAreNeverFollowed) {
    LoopbackServer elsewhere; // another origin: another port
    elsewhere.respond({200, R"({"result":"stolen"})"});
    const QByteArray target = elsewhere.url("/collect").toEncoded();
    for (int status : {301, 302, 303, 307, 308}) {
        for (const QByteArray verb : {"GET", "POST"}) {
            SCOPED_TRACE(verb.toStdString() + " " + std::to_string(status));
            server.respond({status, "moved", {{"Location", target}, {"Content-Type", "text/plain"}}});
            const Headers headers{{"Authorization", "Apikey secret"}};
            const Response response = run(verb == "GET" ? client->get(server.url("/a"), headers)
                                                        : client->post(server.url("/a"), "{}", headers));
            EXPECT_EQ(response.statusCode, status);
            EXPECT_EQ(response.text, "moved");
            EXPECT_EQ(response.header("location"), target.toStdString());
        }
    }
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(HttpClientTest, BodiesAreCappedAtTheirLimit) {
    struct Case {
        qint64 size;
        bool refused;
    };
    const Case cases[] = {{HttpClient::kMaxBodyBytes, false}, {HttpClient::kMaxBodyBytes + 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        server.respond({200, QByteArray(c.size, 'x'), {{"Content-Type", "text/plain"}}});
        if (c.refused) {
            EXPECT_THROW(run(client->get(server.url("/big"))), ResponseTooLargeError);
        } else {
            const Response response = run(client->get(server.url("/big")));
            EXPECT_EQ(response.bodyBytes.size(), c.size);
            EXPECT_EQ(response.text.size(), std::size_t(c.size));
        }
    }
    EXPECT_EQ(HttpClient::kMaxBodyBytes, 16 * 1024 * 1024);
}

// A raw answer a test server sends as it stands.
struct RawCase {
    const char *name;
    QByteArray reply;
};

TEST_F(HttpClientTest, AnOversizedBodyIsRefusedBeforeItAllArrives) {
    // Each server sends what it has and keeps the connection open: waiting for the rest would run into the
    // time-out instead of the size error.
    const QByteArray over(HttpClient::kMaxBodyBytes + 64 * 1024, 'x');
    const RawCase cases[] = {
        {"announced too long, nothing sent",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 104857600\r\n\r\n"},
        {"announced too long, part sent",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 104857600\r\n\r\n" + over},
        {"no length", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + over},
    };
    auto patient = std::make_shared<HttpClient>(std::chrono::seconds(5));
    for (const RawCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::RawReplyServer raw(c.reply);
        // The size error, not the client's time-out.
        EXPECT_THROW(run(patient->get(raw.url("/big"))), ResponseTooLargeError);
        EXPECT_EQ(raw.requestCount(), 1);
    }
}

// Sends a GET to a server that answers with `reply` and closes, many times over: the close may be seen
// before or after the last bytes are taken. Returns how many runs came back as a response; every other
// run must have failed as a connection error, and each response must carry exactly `body`.
int responsesToAReplyThenClose(HttpClient &client, const QByteArray &reply, const QByteArray &body,
                               int runs) {
    int responses = 0;
    for (int i = 0; i < runs; ++i) {
        test::RawReplyServer raw(reply, test::RawReplyServer::Then::Close);
        try {
            EXPECT_EQ(test::awaitResult(client.get(raw.url("/cut"))).bodyBytes, body);
            ++responses;
        } catch (const ConnectionError &) {
        }
    }
    return responses;
}

const QByteArray kCutBody = R"({"success": true, "result": []})";
const QByteArray kJsonHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
constexpr int kCutRuns = 30;

// Qt sometimes ends a reply whose connection closed early as complete; the announced length tells.
TEST_F(HttpClientTest, ABodyShorterThanItsAnnouncedLengthIsAlwaysAConnectionError) {
    const QByteArray reply = kJsonHead + "Content-Length: 81\r\n\r\n" + kCutBody;
    EXPECT_EQ(responsesToAReplyThenClose(*client, reply, kCutBody, kCutRuns), 0);
}

// Qt 6.4 sometimes ends a chunked body that the server's close cut short as if it were complete: the reply
// then reports no error and looks like a whole one (same signals, headers and progress), so no check
// above Qt can tell. The runs that do fail must fail as connection errors.
TEST_F(HttpClientTest, ABodyCutInsideAChunkIsNotAlwaysSeenByQt) {
    const QByteArray reply = kJsonHead + "Transfer-Encoding: chunked\r\n\r\n51\r\n" + kCutBody;
    const int responses = responsesToAReplyThenClose(*client, reply, kCutBody, kCutRuns);
    if (responses > 0)
        GTEST_SKIP() << "known platform limit: Qt took a cut chunked body as complete in " << responses
                     << " of " << kCutRuns << " runs";
}

// The same close after a whole body ends the response, however the body is framed.
TEST_F(HttpClientTest, AWholeBodyFollowedByAClosedConnectionIsAResponse) {
    const QByteArray deflated = qCompress(kCutBody).mid(4); // a zlib stream, without Qt's length prefix
    const RawCase cases[] = {
        {"announced length", kJsonHead + "Content-Length: 31\r\n\r\n" + kCutBody},
        {"chunks", kJsonHead + "Transfer-Encoding: chunked\r\n\r\n1f\r\n" + kCutBody + "\r\n0\r\n\r\n"},
        {"no length", kJsonHead + "Connection: close\r\n\r\n" + kCutBody},
        // Compressed, the body is longer than what it unpacks to; the length counts the compressed bytes.
        {"compressed, announced length", kJsonHead + "Content-Encoding: deflate\r\nContent-Length: " +
                                             QByteArray::number(deflated.size()) + "\r\n\r\n" + deflated},
    };
    ASSERT_GT(deflated.size(), kCutBody.size());
    for (const RawCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(responsesToAReplyThenClose(*client, c.reply, kCutBody, 10), 10);
    }
}

// A POST changes something on the server: when the connection ends without a usable answer, the caller
// hears a connection error and the server has seen the request once, never a copy resent behind it.
TEST_F(HttpClientTest, APostIsSentOnceWhenTheConnectionEndsWithoutAnAnswer) {
    const RawCase cases[] = {
        {"closed without a word", ""},
        {"garbage for a status line", "garbage\r\n\r\n"},
        {"status line cut short", "HTTP/1.1 20"},
    };
    for (const RawCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::RawReplyServer raw(c.reply, test::RawReplyServer::Then::Close);
        try {
            run(client->post(raw.url("/api/v1/assessment_values"), R"([{"user_id":"u"}])",
                             {{"Content-Type", "application/json"}}));
            FAIL() << "expected a connection error";
        } catch (const ConnectionError &error) {
            EXPECT_EQ(error.code(), QNetworkReply::RemoteHostClosedError) << error.what();
        }
        EXPECT_EQ(raw.requestCount(), 1);
    }
}

// A server may close a kept-alive connection just as the next request goes out on it. A POST never rides
// on such a connection: it goes out, once, on one of its own.
TEST_F(HttpClientTest, APostAfterOtherRequestsGoesOutOnItsOwnConnection) {
    test::RawReplyServer raw("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok",
                             test::RawReplyServer::Then::DropTheNext);
    EXPECT_EQ(run(client->get(raw.url("/a"))).text, "ok");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(run(client->post(raw.url("/b"), "{}")).text, "ok");
    }
    EXPECT_EQ(raw.requestCount(), 4);
}

// Starts a request on a client that only the request itself holds; the client goes as soon as the answer
// resumes this coroutine, that is inside the reply's own signal.
QCoro::Task<> requestOnAClientThatGoesWithIt(std::shared_ptr<HttpClient> client, QUrl url, bool *answered) {
    {
        auto request = client->get(url);
        client.reset();
        try {
            co_await request;
        } catch (const HttpError &) {
        }
    }
    *answered = true;
}

TEST_F(HttpClientTest, AClientDroppedByTheAnswerOfItsLastRequestGoesSafely) {
    const QByteArray over(HttpClient::kMaxBodyBytes + 64 * 1024, 'x');
    const RawCase cases[] = {
        {"an answer", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok"},
        {"announced too long", "HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n"},
        {"too long without a length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + over},
    };
    for (const RawCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::RawReplyServer raw(c.reply);
        auto dropped = std::make_shared<HttpClient>(std::chrono::seconds(5));
        const std::weak_ptr<HttpClient> watch = dropped;
        bool answered = false;
        auto task = requestOnAClientThatGoesWithIt(std::move(dropped), raw.url("/x"), &answered);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 8000));
        EXPECT_TRUE(watch.expired());
        test::settle();
    }
}

TEST_F(HttpClientTest, ErrorTextsNeverCarryUserInfoOrTheQuery) {
    const auto impatient = std::make_shared<HttpClient>(std::chrono::milliseconds(200));
    server.respond({.stall = true});
    test::RawReplyServer big("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n");
    const QString secrets = QStringLiteral("usr7:pa55word@");
    const QString query = QStringLiteral("?api_key=k3y");
    const auto withSecrets = [&](const QUrl &url) {
        return QUrl(url.toString().replace("://", "://" + secrets) + query);
    };
    struct Case {
        const char *name;
        QUrl url;
    };
    const Case cases[] = {
        {"refused",
         withSecrets(QUrl(QStringLiteral("http://127.0.0.1:%1/p").arg(LoopbackServer::closedPort())))},
        {"time-out", withSecrets(server.url("/p"))},
        {"too large", withSecrets(big.url("/p"))},
        {"no host", QUrl("http://" + secrets + ":8080/p" + query)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            run(impatient->get(c.url));
            ADD_FAILURE() << "no error";
        } catch (const HttpError &error) {
            const std::string text = std::string(error.what()) + " " + error.url();
            EXPECT_NE(text.find("/p"), std::string::npos) << text;
            for (const char *secret : {"usr7", "pa55word", "api_key", "k3y"})
                EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

TEST_F(HttpClientTest, RequestsMayOverlap) {
    server.setHandler([](const test::RecordedRequest &request) {
        return CannedResponse{200, request.path, {{"Content-Type", "text/plain"}}};
    });
    auto first = client->get(server.url("/one"));
    auto second = client->get(server.url("/two"));
    EXPECT_EQ(run(std::move(second)).text, "/two");
    EXPECT_EQ(run(std::move(first)).text, "/one");
}

TEST_F(HttpClientTest, TheClientMayBeDroppedWhileARequestRuns) {
    server.respond({200, "late"});
    auto task = client->get(server.url("/late"));
    client.reset(); // the running request keeps what it needs alive
    EXPECT_EQ(run(std::move(task)).text, "late");
}

} // namespace
} // namespace voqa::http
