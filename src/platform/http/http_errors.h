#pragma once

#include <QNetworkReply>
#include <QUrl>

#include <stdexcept>
#include <string>

namespace voqa::http {

// A request that ended without a complete response. Texts name the method and the URL without its user
// info and query (either may hold a secret); they never hold a header.
class HttpError : public std::runtime_error {
public:
    HttpError(const std::string &message, std::string url)
        : std::runtime_error(message), m_url(std::move(url)) {}
    const std::string &url() const noexcept { return m_url; }

private:
    std::string m_url;
};

// `url` as error texts show it: scheme, host, port and path only.
inline std::string redactedUrl(const QUrl &url) {
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toStdString();
}

// The URL cannot be requested: no host, or a scheme other than http and https. Raised before sending.
class InvalidUrlError : public HttpError {
public:
    using HttpError::HttpError;
};

// Refused, unreachable or dropped connections, TLS failures.
class ConnectionError : public HttpError {
public:
    ConnectionError(const std::string &message, std::string url, QNetworkReply::NetworkError code)
        : HttpError(message, std::move(url)), m_code(code) {}
    QNetworkReply::NetworkError code() const noexcept { return m_code; }

private:
    QNetworkReply::NetworkError m_code;
};

// The body is longer than the client accepts; the transfer was stopped as soon as that was known.
class ResponseTooLargeError : public HttpError {
public:
    using HttpError::HttpError;
};

// Nothing moved over the connection for the client's time-out.
class TimeoutError : public HttpError {
public:
    using HttpError::HttpError;
};

} // namespace voqa::http
