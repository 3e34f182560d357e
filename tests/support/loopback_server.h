#pragma once

// A real HTTP server on 127.0.0.1 (Qt's HTTP server on port 0) that records every request and answers with
// canned responses, or not at all.

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <vector>

namespace voqa::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray path;  // as sent, percent-encoded
    QByteArray query; // as sent, percent-encoded, without "?"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray target() const { return query.isEmpty() ? path : path + "?" + query; }
    QByteArray requestLine() const { return method + " " + target(); }
    // The first field of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // Field names in the order they arrived.
    QList<QByteArray> headerNames() const;
};

struct CannedResponse {
    int status = 200;
    QByteArray body{};
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    bool stall = false;      // keep the connection open and never answer
    bool closeEarly = false; // announce the whole body, send half of it and close
    bool held = false;       // answered only when the test calls releaseHeld()
};

class LoopbackServer : public QAbstractHttpServer {
public:
    using Handler = std::function<CannedResponse(const RecordedRequest &)>;

    LoopbackServer();
    ~LoopbackServer() override;

    quint16 port() const { return m_port; }
    QUrl baseUrl() const; // http://127.0.0.1:<port>
    QUrl url(const QString &pathAndQuery) const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Answers every request with the same response.
    void respond(CannedResponse response);
    // Answers requests for `path` with their own response; other paths get 404 unless a handler is set.
    void route(const QByteArray &path, CannedResponse response);

    // Sends the answers held so far; returns how many went out (a client may have left meanwhile).
    int releaseHeld();
    int heldCount() const { return int(m_held.size()); }

    const std::vector<RecordedRequest> &requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // A loopback port that refuses connections. It stays bound (never listening) for the life of the
    // process, so no other program can take it and the system never hands it out as a client's own port.
    static quint16 closedPort();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    quint16 m_port = 0;
    Handler m_handler;
    std::vector<std::pair<QByteArray, CannedResponse>> m_routes;
    std::vector<RecordedRequest> m_requests;
    std::vector<QPointer<QTcpSocket>> m_stalled;
    std::vector<std::pair<QPointer<QTcpSocket>, CannedResponse>> m_held;
};

// Records the raw bytes of each request head and body, for what a parsing server hides (such as the
// trailing blank of a header value), and answers every request with one fixed response.
class RawCaptureServer : public QObject {
public:
    explicit RawCaptureServer(QByteArray responseBody = "{}", int status = 200);
    quint16 port() const;
    QUrl url(const QString &pathAndQuery) const;
    // Each request as received: request line, header lines, blank line and body.
    const std::vector<QByteArray> &requests() const { return m_requests; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer *m_server;
    QByteArray m_responseBody;
    int m_status;
    std::vector<QByteArray> m_requests;
};

// Answers every request with the given bytes as they stand (status line, header fields, body) and then
// keeps the connection open, as a server that has more to send would, or closes it. With
// DropTheNext, it answers the first request of each connection, keeps it open, and closes it without a
// word when another request comes on it: a kept-alive connection the server was closing meanwhile.
class RawReplyServer : public QObject {
public:
    enum class Then { KeepOpen, Close, DropTheNext };

    explicit RawReplyServer(QByteArray reply, Then then = Then::KeepOpen);
    QUrl url(const QString &pathAndQuery) const;
    int requestCount() const { return m_requestCount; }

private:
    QTcpServer *m_server;
    QByteArray m_reply;
    Then m_then;
    int m_requestCount = 0;
};

} // namespace voqa::test
