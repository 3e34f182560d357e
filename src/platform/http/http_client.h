#pragma once

// GET and POST over QNetworkAccessManager, awaited with QCoro. A response of any status is a result, a
// redirect included: redirects are never followed, so headers such as an API key reach no origin but the
// one asked. Only a request that gets no complete response, or one too large to take, throws (see
// http_errors.h).

#include "platform/clock/countdown_clock.h"
#include "platform/http/http_errors.h"
#include "platform/http/query.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace voqa::http {

// Header fields in the order they are sent or were received.
using Headers = std::vector<std::pair<std::string, std::string>>;

struct Response {
    int statusCode = 0;
    QByteArray bodyBytes;
    Headers headers;
    // The body decoded by the charset of its Content-Type (UTF-8 when it names none), held as UTF-8.
    std::string text;
    // Some bytes were invalid in that charset and were replaced by U+FFFD in `text`.
    bool textMalformed = false;

    // The first field of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
    // No answer of the backend comes near this; a longer body is refused rather than held in memory.
    static constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;

    // `timeout`: a request fails with TimeoutError when nothing moves over its connection for that long,
    // as told by `clock`.
    explicit HttpClient(std::chrono::milliseconds timeout = kDefaultTimeout,
                        std::shared_ptr<media::CountdownClock> clock = media::SteadyClock::shared());
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    std::chrono::milliseconds timeout() const { return m_timeout; }

    // Headers go out in the order given, right after Qt's Host field and before the ones Qt adds itself
    // (Connection, Accept-Encoding, Accept-Language, User-Agent, Content-Length). A repeated name replaces
    // the earlier field. Cookies are neither stored nor sent. A body past kMaxBodyBytes (announced or
    // received) ends the transfer at once with ResponseTooLargeError.
    QCoro::Task<Response> get(QUrl url, Headers headers = {});
    // A POST without a content type header is sent as "text/plain; charset=utf-8". It reaches the server
    // at most once: it goes on a new connection of its own, never on a kept-alive one the server may be
    // closing, and when the connection ends before an answer it fails with ConnectionError
    // (RemoteHostClosedError) instead of being sent again.
    QCoro::Task<Response> post(QUrl url, QByteArray body, Headers headers = {});

private:
    QCoro::Task<Response> send(QByteArray verb, QUrl url, QByteArray body, Headers headers);

    std::chrono::milliseconds m_timeout;
    std::shared_ptr<media::CountdownClock> m_clock;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace voqa::http
