/*
 * Adapts Qt's HTTP server to the backend's own Request and Response types. Each incoming request
 * is converted to a Request and passed to the one handler given at construction, and send writes
 * the returned Response back. If the handler throws a std::exception, a JSON 500 is sent instead.
 * The server binds only the IPv4 loopback address.
 */
#include "loopback_server.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

#include <exception>

namespace voqa::sandbox {

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

Request toRequest(const QHttpServerRequest &in) {
    Request out;
    out.method = methodName(in.method());
    const QUrl url = in.url();
    out.path = url.path(QUrl::FullyDecoded);
    // The query is taken still encoded so that parseQuery splits on "&" and "=" before decoding,
    // which keeps an encoded "%26" inside its value.
    out.query = parseQuery(url.query(QUrl::FullyEncoded).toUtf8());
    out.headers = in.headers();
    out.body = in.body();
    return out;
}

void send(QHttpServerResponder &responder, const Response &response) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    if (!response.contentType.isEmpty())
        responder.writeHeader("Content-Type", response.contentType);
    // Content-Length comes from the body size unless the handler set its own. It is written even
    // when omitBody is set, so a HEAD reply states the length of the body it does not send.
    bool hasLength = false;
    for (const auto &[name, value] : response.headers) {
        hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
        responder.writeHeader(name, value);
    }
    if (!hasLength)
        responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    // writeBody ends the header block even when there is nothing to send.
    if (response.omitBody)
        responder.writeBody("", 0);
    else
        responder.writeBody(response.body);
}

} // namespace

LoopbackServer::LoopbackServer(Handler handler, QObject *parent)
    : QAbstractHttpServer(parent), m_handler(std::move(handler)) {}

// Port 0 lets the system pick a free port. The returned value is the port actually bound, or 0 on
// failure.
quint16 LoopbackServer::listenLoopback(quint16 port) {
    return listen(QHostAddress::LocalHost, port);
}

bool LoopbackServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    Response response;
    try {
        response = m_handler(toRequest(request));
    } catch (const std::exception &) {
        response = Response::json(500, R"({"success":false,"error_message":"Internal server error"})");
    }
    // Headers and body go out in separate writes; without this Nagle's algorithm can hold each back.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto responder = makeResponder(request, socket);
    send(responder, response);
    return true;
}

// The base class calls this when handleRequest returns false. It answers in the same JSON envelope
// as the backend's other errors.
void LoopbackServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) {
    auto responder = makeResponder(request, socket);
    send(responder, Response::json(404, R"({"success":false,"error_message":"Not found"})"));
}

} // namespace voqa::sandbox
