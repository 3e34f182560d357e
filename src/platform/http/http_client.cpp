#include "platform/http/http_client.h"

#include "platform/http/text_decoding.h"

#include <QCoro/QCoroNetworkReply>
#include <QIODevice>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cctype>

namespace voqa::http {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string describe(const QByteArray &verb, const QUrl &url) {
    return verb.toStdString() + " " + redactedUrl(url);
}

// A manager made for one request goes after its reply, on a later turn.
struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// A reply whose coroutine has gone away must not call back into it; abort it quietly and let Qt delete it.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const {
        reply->disconnect();
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
};

// A request body that goes out once. Qt's HTTP layer sends a request again when its connection ends before
// the answer (a server that closed it, or sent garbage), rewinding the body to do so; this body refuses
// to rewind between its first read and the answer's head, so such a reply fails with ContentReSendError
// instead of reaching the server a second time. Before the first read nothing has gone out; after the
// head Qt only rewinds to be ready for a redirect, which this client never follows.
class SendOnceBody : public QIODevice {
public:
    explicit SendOnceBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(ReadOnly | Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read; }
    bool atEnd() const override { return m_read == m_bytes.size(); }
    bool reset() override {
        if (m_read > 0 && !m_answered)
            return false;
        m_read = 0;
        return true;
    }
    void answerArrived() { m_answered = true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size() - m_read));
        std::copy_n(m_bytes.constData() + m_read, n, data);
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
    bool m_answered = false;
};

// Errors that mean no complete response arrived, whatever status line came before them.
bool isTransportError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 1 && code <= 199) || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

bool announcedLongerThan(const QNetworkReply &reply, int status, qsizetype received) {
    const bool mayHaveBody = status >= 200 && status != 204 && status != 304;
    if (!mayHaveBody || reply.hasRawHeader("content-encoding"))
        return false;
    bool valid = false;
    const qint64 announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&valid);
    return valid && received < announced;
}

} // namespace

std::optional<std::string> Response::header(std::string_view name) const {
    for (const auto &[key, value] : headers)
        if (sameName(key, name))
            return value;
    return std::nullopt;
}

HttpClient::HttpClient(std::chrono::milliseconds timeout, std::shared_ptr<media::CountdownClock> clock)
    : m_timeout(timeout), m_clock(std::move(clock)), m_network(std::make_unique<QNetworkAccessManager>()) {}

// The last holder can let go from inside one of the manager's replies (its answer resumes the request, which
// held the client): the manager and its replies go on a later turn, never under a reply still at work.
HttpClient::~HttpClient() {
    m_network.release()->deleteLater();
}

QCoro::Task<Response> HttpClient::get(QUrl url, Headers headers) {
    return send("GET", std::move(url), {}, std::move(headers));
}

QCoro::Task<Response> HttpClient::post(QUrl url, QByteArray body, Headers headers) {
    const bool hasType = std::any_of(headers.begin(), headers.end(),
                                     [](const auto &field) { return sameName(field.first, "content-type"); });
    if (!hasType)
        headers.emplace_back("content-type", "text/plain; charset=utf-8");
    return send("POST", std::move(url), std::move(body), std::move(headers));
}

QCoro::Task<Response> HttpClient::send(QByteArray verb, QUrl url, QByteArray body, Headers headers) {
    // Keeps the access manager alive while the request runs, when the client is shared-owned.
    const auto self = weak_from_this().lock();
    const std::string what = describe(verb, url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        throw InvalidUrlError("No host specified in URI, or not an http(s) URI: " + what, redactedUrl(url));

    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // Declared before the reply, so the reply (and its connections) goes first.
    const std::unique_ptr<media::ClockAlarm> stall = m_clock->createAlarm();
    QByteArray received;
    bool tooLarge = false;
    std::unique_ptr<QNetworkAccessManager, LaterDeleter> ownNetwork;
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    if (verb == "GET") {
        reply.reset(m_network->get(request));
    } else {
        // A manager of its own, gone with the request, so the POST never rides on a kept-alive connection
        // that the server may be closing (Qt would send it again on a new one).
        ownNetwork.reset(new QNetworkAccessManager);
        // Qt reads straight from the body, never from a copy it could rewind (see SendOnceBody); the
        // reply owns it, as Qt's HTTP thread may ask for it until the reply goes.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *once = new SendOnceBody(std::move(body));
        reply.reset(ownNetwork->post(request, once));
        once->setParent(reply.get());
        QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, once, &SendOnceBody::answerArrived);
    }
    // The body is taken as it arrives, so an oversized one is stopped early instead of buffered whole.
    // Aborting finishes the reply at once and resumes this coroutine, so nothing may follow abort().
    QNetworkReply *const raw = reply.get();
    const auto refuse = [raw, &tooLarge] {
        tooLarge = true;
        raw->abort();
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, [raw, refuse, &received] {
        const qint64 announced = raw->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > kMaxBodyBytes)
            return refuse();
        // Room for the whole body at once, not twice what arrived so far.
        if (announced > received.size())
            received.reserve(announced);
    });
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, refuse, &received] {
        if (received.size() + raw->bytesAvailable() > kMaxBodyBytes)
            return refuse();
        received += raw->readAll();
    });
    // Nothing moving over the connection for the time-out ends the transfer. The abort waits for a later
    // turn: it resumes this coroutine, which drops the alarm, never inside the alarm's own call.
    const auto restartStall = [&stall, raw, ms = m_timeout.count()] {
        stall->start(ms,
                     [raw] { QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection); });
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, restartStall);
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, restartStall);
    QObject::connect(raw, &QNetworkReply::uploadProgress, raw, restartStall);
    restartStall();
    co_await raw;
    stall->cancel();

    const auto tooLargeError = [&] {
        return ResponseTooLargeError("Response body larger than " + std::to_string(kMaxBodyBytes) +
                                         " bytes: " + what,
                                     redactedUrl(url));
    };
    if (tooLarge)
        throw tooLargeError();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError)
        throw TimeoutError("No response within " + std::to_string(m_timeout.count()) + " ms: " + what,
                           redactedUrl(url));
    if (error == QNetworkReply::ContentReSendError)
        throw ConnectionError("Connection closed before an answer, not sent again: " + what, redactedUrl(url),
                              QNetworkReply::RemoteHostClosedError);
    if (isTransportError(error) || !status.isValid())
        throw ConnectionError("Connection failed: " + reply->errorString().toStdString() + ": " + what,
                              redactedUrl(url), error);
    if (received.size() + reply->bytesAvailable() > kMaxBodyBytes)
        throw tooLargeError();

    Response response;
    response.statusCode = status.toInt();
    received += reply->readAll();
    response.bodyBytes = std::move(received);
    // Qt can end a reply whose connection closed early as if it were whole; a body short of the length the
    // server announced is a cut answer, never one to read. (Qt drops the length when it decompresses.)
    if (announcedLongerThan(*reply, response.statusCode, response.bodyBytes.size()))
        throw ConnectionError("Connection closed before the whole body arrived: " + what, redactedUrl(url),
                              QNetworkReply::RemoteHostClosedError);
    for (const auto &[name, value] : reply->rawHeaderPairs())
        response.headers.emplace_back(name.toStdString(), value.toStdString());
    const auto contentType = response.header("content-type");
    DecodedText decoded = decodeText(response.bodyBytes, contentType.value_or(""));
    response.text = std::move(decoded.text);
    response.textMalformed = decoded.malformed;
    co_return response;
}

} // namespace voqa::http
