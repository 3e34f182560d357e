/*
 * LoopbackServer extends Qt's abstract HTTP server. handleRequest records every request, then
 * takes a response from the routes, else from the handler, else a 404. It sends that response,
 * stalls, holds it for releaseHeld or cuts it short. RawCaptureServer and RawReplyServer parse
 * nothing: they read request bytes straight off plain TCP sockets. closedPort reserves one bound
 * but never listening loopback port for the whole process.
 */
#include "loopback_server.h"

#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpServer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <utility>

namespace voqa::test {

QByteArray RecordedRequest::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QList<QByteArray> RecordedRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto &field : headers)
        names.append(field.first);
    return names;
}

LoopbackServer::LoopbackServer() {
    // Port 0 lets the system pick a free port; the port actually bound is kept for port() and
    // url().
    m_port = listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() {
    // QPointer turns null once a socket is deleted, so only stalled sockets that still exist are
    // aborted.
    for (const auto &socket : m_stalled)
        if (socket)
            socket->abort();
}

QUrl LoopbackServer::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl LoopbackServer::url(const QString &pathAndQuery) const {
    // StrictMode and plain concatenation: pathAndQuery must already be percent-encoded, or the URL
    // comes out invalid.
    return QUrl(baseUrl().toString() + pathAndQuery, QUrl::StrictMode);
}

void LoopbackServer::respond(CannedResponse response) {
    // Routes are matched before the handler, so a path given to route() still gets its own
    // response.
    setHandler([response](const RecordedRequest &) { return response; });
}

void LoopbackServer::route(const QByteArray &path, CannedResponse response) {
    m_routes.emplace_back(path, std::move(response));
}

bool LoopbackServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    RecordedRequest recorded;
    // The key name of the method enum, upper-cased: Get becomes "GET".
    recorded.method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                                     static_cast<int>(request.method())))
                          .toUpper();
    recorded.path = request.url().path(QUrl::FullyEncoded).toUtf8();
    recorded.query = request.url().query(QUrl::FullyEncoded).toUtf8();
    recorded.headers = request.headers();
    recorded.body = request.body();
    // Recorded before any answer is chosen, so stalled and held requests appear in requests() too.
    m_requests.push_back(recorded);

    CannedResponse response{404, "no route", {{"Content-Type", "text/plain"}}};
    bool routed = false;
    // No break: when one path was routed twice, the later route's response wins.
    for (const auto &[path, canned] : m_routes)
        if (path == recorded.path) {
            response = canned;
            routed = true;
        }
    if (!routed && m_handler)
        response = m_handler(recorded);

    if (response.stall) {
        // The socket is kept only so the destructor can abort it; nothing is ever written to it.
        m_stalled.emplace_back(socket);
        return true;
    }
    if (response.held) {
        // The response travels with the socket, because releaseHeld writes it after the request is
        // gone.
        m_held.emplace_back(socket, response);
        return true;
    }
    // The answer goes out in several small writes; without this Nagle's algorithm delays each by ~40 ms.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    // Content-Length covers the whole body even for closeEarly: a 10-byte body is announced as 10,
    // then 5 bytes are sent and the connection closes.
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    if (response.closeEarly) {
        responder.writeBody(response.body.left(response.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return true;
    }
    responder.writeBody(response.body);
    return true;
}

int LoopbackServer::releaseHeld() {
    int sent = 0;
    // std::exchange empties m_held first, so every held answer leaves the list, including those
    // whose client has gone.
    for (const auto &[socket, response] : std::exchange(m_held, {})) {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            continue;
        // Written by hand: the server's responder is tied to a request that is gone by now.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Held\r\n";
        for (const auto &[name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
        socket->write(head + response.body);
        socket->flush();
        ++sent;
    }
    return sent;
}

// handleRequest returns true for every request, so none is passed on to this.
void LoopbackServer::missingHandler(const QHttpServerRequest &, QTcpSocket *) {}

quint16 LoopbackServer::closedPort() {
    // A port freed after probing can be bound again by anyone before the test connects.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            throw std::runtime_error("no socket for a closed port");
        // sin_port stays 0, so bind picks a free loopback port and getsockname reads back which
        // one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("cannot reserve a closed port");
        return ntohs(address.sin_port); // the descriptor is kept open on purpose
    }();
    return port;
}

RawCaptureServer::RawCaptureServer(QByteArray responseBody, int status)
    : m_server(new QTcpServer(this)), m_responseBody(std::move(responseBody)), m_status(status) {
    m_server->listen(QHostAddress::LocalHost, 0);
    // Every pending connection is taken at each signal, since one signal may stand for several.
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

quint16 RawCaptureServer::port() const {
    return m_server->serverPort();
}

QUrl RawCaptureServer::url(const QString &pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()) + pathAndQuery, QUrl::StrictMode);
}

void RawCaptureServer::serve(QTcpSocket *socket) {
    // One buffer per connection, kept alive by the lambda, gathering bytes until a whole request
    // is there.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qsizetype length = 0;
        for (const QByteArray &line : buffer->left(headEnd).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-length:"))
                length = trimmed.mid(15).trimmed().toLongLong();
        }
        // A request spans the head, the four bytes of the blank line and the body: a head ending
        // at 100 with length 42 needs 146 bytes.
        if (buffer->size() < headEnd + 4 + length)
            return;
        m_requests.push_back(buffer->left(headEnd + 4 + length));
        // Only the consumed bytes are removed, so the start of a next request on the connection
        // stays in the buffer.
        buffer->remove(0, headEnd + 4 + length);
        socket->write(
            "HTTP/1.1 " + QByteArray::number(m_status) + " X\r\nContent-Type: application/json\r\n" +
            "Content-Length: " + QByteArray::number(m_responseBody.size()) + "\r\n\r\n" + m_responseBody);
    });
}

RawReplyServer::RawReplyServer(QByteArray reply, Then then)
    : m_server(new QTcpServer(this)), m_reply(std::move(reply)), m_then(then) {
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // Parenting the socket keeps it alive until the server is deleted, even after the peer
            // hangs up.
            socket->setParent(this);
            auto head = std::make_shared<QByteArray>();
            auto answered = std::make_shared<bool>(false);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, head, answered] {
                head->append(socket->readAll());
                if (!head->contains("\r\n\r\n"))
                    return;
                // Only the blank line is looked for; once it arrives the buffer is emptied, and
                // any body bytes read with it are thrown away.
                head->clear();
                // Counted before the drop decision, so a dropped request counts too.
                ++m_requestCount;
                // `answered` belongs to one connection: its first request gets m_reply, and a
                // later one on it closes the connection.
                if (m_then == Then::DropTheNext && *answered) {
                    socket->disconnectFromHost();
                    return;
                }
                *answered = true;
                socket->write(m_reply);
                if (m_then == Then::Close)
                    socket->disconnectFromHost(); // once the bytes above are out
            });
        }
    });
}

QUrl RawReplyServer::url(const QString &pathAndQuery) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()) + pathAndQuery,
                QUrl::StrictMode);
}

} // namespace voqa::test
