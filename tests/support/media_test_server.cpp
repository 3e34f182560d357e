/*
 * MediaTestServer routes every single-segment path to respond(). respond() counts the request,
 * looks up the resource by name and answers with an error page, a byte range, the whole body, a
 * body followed by a hang-up, or a body streamed in timed chunks. MediaServerThread builds the
 * server on a thread of its own. It runs each call there through a QObject living on that thread
 * and blocks the caller until the call returns. fixture and fixturePath read files under the
 * directory the VOQA_MEDIA_FIXTURES macro names.
 */
#include "media_test_server.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace voqa::test {

MediaTestServer::MediaTestServer() {
    m_server.route(
        "/<arg>", [this](const QString &name, const QHttpServerRequest &request,
                         QHttpServerResponder &&responder) { respond(name, request, std::move(responder)); });
    // listen returns 0 when it cannot bind, hence the throw; port 0 in the call lets the system
    // choose.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        throw std::runtime_error("the media test server cannot listen on loopback");
}

void MediaTestServer::put(const QString &name, Resource resource) {
    // A later put under the same name replaces the earlier resource.
    m_resources.insert(name, std::move(resource));
}

void MediaTestServer::putFile(const QString &name, const QString &path, const QByteArray &mimeType) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + path.toStdString());
    put(name, Resource{file.readAll(), mimeType});
}

QString MediaTestServer::url(const QString &nameWithQuery) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(nameWithQuery);
}

int MediaTestServer::totalRequests() const {
    int total = 0;
    for (int n : m_requests)
        total += n;
    return total;
}

void MediaTestServer::respond(const QString &name, const QHttpServerRequest &request,
                              QHttpServerResponder &&responder) {
    // Counted before the lookup, so names with no resource are counted too.
    m_requests[name] += 1;
    const auto found = m_resources.constFind(name);
    if (found == m_resources.constEnd()) {
        responder.write(QByteArray("not found"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    const Resource &resource = *found;
    // Any status other than 200 gets a short text body and no range handling.
    if (resource.status != 200) {
        responder.write(QByteArray("failure page"), "text/plain",
                        static_cast<QHttpServerResponder::StatusCode>(resource.status));
        return;
    }

    QByteArray body = resource.body;
    auto status = QHttpServerResponder::StatusCode::Ok;
    QByteArray contentRange;
    static const QRegularExpression rangePattern(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const auto range = rangePattern.match(QString::fromLatin1(request.value("Range")));
    // Counted whenever a Range header is present, even one the pattern rejects or the resource
    // ignores.
    if (!request.value("Range").isEmpty())
        m_rangeRequests[name] += 1;
    // A range is served only for a single "bytes=first-" or "bytes=first-last", and only when the
    // resource neither declares a length nor refuses ranges; otherwise the whole body goes out
    // with 200.
    if (range.hasMatch() && !resource.declaredLength && resource.byteRanges) {
        const qint64 total = resource.body.size();
        const qint64 first = range.captured(1).toLongLong();
        // With a 1000-byte body, "bytes=900-" gives first 900, last 999, a 100-byte body and
        // "bytes 900-999/1000"; "bytes=0-5000" clamps last to 999.
        const qint64 last =
            range.captured(2).isEmpty() ? total - 1 : qMin(range.captured(2).toLongLong(), total - 1);
        if (first >= total) {
            responder.writeStatusLine(QHttpServerResponder::StatusCode::RequestRangeNotSatisfiable);
            responder.writeHeader("Content-Range", "bytes */" + QByteArray::number(total));
            responder.writeHeader("Content-Length", "0");
            responder.writeBody(QByteArray());
            return;
        }
        body = resource.body.mid(first, last - first + 1);
        status = QHttpServerResponder::StatusCode::PartialContent;
        contentRange = "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + '/' +
                       QByteArray::number(total);
    }

    responder.writeStatusLine(status);
    responder.writeHeader("Content-Type", resource.mimeType);
    if (resource.byteRanges)
        responder.writeHeader("Accept-Ranges", "bytes");
    if (!contentRange.isEmpty())
        responder.writeHeader("Content-Range", contentRange);
    // With declaredLength the header carries that number while the whole actual body is written,
    // so the two can differ.
    responder.writeHeader("Content-Length",
                          QByteArray::number(resource.declaredLength.value_or(body.size())));

    if (resource.declaredLength) {
        responder.writeBody(body);
        if (QTcpSocket *socket = responder.socket()) {
            socket->flush();
            // disconnectFromHost closes once pending bytes are written, so the connection ends
            // right after the body.
            socket->disconnectFromHost();
        }
        return;
    }
    if (resource.chunkSize <= 0) {
        responder.writeBody(body);
        return;
    }
    // Streams the body slowly; the responder stays alive until the last chunk is out.
    responder.writeBody(QByteArray()); // ends the header block
    // The responder moves into a shared pointer that the timer lambda captures, so it lives until
    // the timer and its lambda are deleted.
    auto shared = std::make_shared<QHttpServerResponder>(std::move(responder));
    auto offset = std::make_shared<qint64>(0);
    // The timer is a child of the server, so a stream still running stops when the server is
    // deleted.
    auto *timer = new QTimer(this);
    timer->setInterval(resource.chunkIntervalMs);
    const int chunk = resource.chunkSize;
    QObject::connect(timer, &QTimer::timeout, timer, [this, name, timer, shared, offset, body, chunk] {
        QTcpSocket *socket = shared->socket();
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            timer->deleteLater();
            return;
        }
        const QByteArray part = body.mid(*offset, chunk);
        *offset += part.size();
        socket->write(part);
        m_streamed[name] += part.size();
        // The last chunk may be shorter: 10 bytes in chunks of 4 go out as 4, 4 and 2, and then
        // the timer is deleted.
        if (*offset >= body.size())
            timer->deleteLater();
    });
    timer->start();
}

template <typename F> auto MediaServerThread::onServerThread(F &&call) const {
    using Result = decltype(call());
    if constexpr (std::is_void_v<Result>) {
        // BlockingQueuedConnection runs the call on m_anchor's thread and blocks the caller until
        // it returns; Qt deadlocks if the caller is already on that thread.
        QMetaObject::invokeMethod(m_anchor, std::forward<F>(call), Qt::BlockingQueuedConnection);
    } else {
        // Result must be default-constructible; the caller waits while the lambda writes into it,
        // so capturing by reference holds.
        Result result{};
        QMetaObject::invokeMethod(
            m_anchor, [&] { result = call(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

MediaServerThread::MediaServerThread() : m_thread(new QThread), m_anchor(new QObject) {
    m_thread->setObjectName(QStringLiteral("media test server"));
    m_anchor->moveToThread(m_thread);
    m_thread->start();
    // The server is built on its own thread, so its sockets and timers belong to that thread.
    onServerThread([this] { m_server = new MediaTestServer; });
}

MediaServerThread::~MediaServerThread() {
    onServerThread([this] {
        delete m_server;
        m_anchor->deleteLater(); // gone when the thread ends
    });
    // The server is already deleted on its thread; quit ends that thread's event loop and wait
    // joins it before the QThread is deleted.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void MediaServerThread::put(const QString &name, MediaTestServer::Resource resource) {
    // The call blocks until done, so name and resource can be captured by reference.
    onServerThread([&] { m_server->put(name, std::move(resource)); });
}

QString MediaServerThread::url(const QString &nameWithQuery) const {
    return onServerThread([&] { return m_server->url(nameWithQuery); });
}

int MediaServerThread::requests(const QString &name) const {
    return onServerThread([&] { return m_server->requests(name); });
}

qint64 MediaServerThread::bytesStreamed(const QString &name) const {
    return onServerThread([&] { return m_server->bytesStreamed(name); });
}

QString fixturePath(const QString &name) {
    return QStringLiteral(VOQA_MEDIA_FIXTURES "/") + name;
}

QByteArray fixture(const QString &name) {
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll();
}

} // namespace voqa::test
