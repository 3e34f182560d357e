#pragma once

// The HTTP client of the workout and health-score repositories: a base URL taken as text and default
// headers, and the response envelope ("success", "result", "error_message") that every operation on it
// follows. The widget package builds it from the module keys (services/api_providers.h).

#include "platform/http/http_client.h"
#include "platform/json/json_read.h"
#include "provider_client/plain_exception.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace voqa {

struct BaseOptions {
    std::string baseUrl;   // used as text: request paths are appended to it
    http::Headers headers; // sent with every request
};

// An answer the client refuses: a status outside 2xx (a redirect included), or a body whose bytes are not
// valid in its charset (UTF-8 when none is named). The text names the method and the URL without user
// info or query, and the status or the fault of the body.
class BadResponseError : public std::runtime_error {
public:
    BadResponseError(const std::string &message, int statusCode)
        : std::runtime_error(message), m_statusCode(statusCode) {}
    int statusCode() const noexcept { return m_statusCode; }

private:
    int m_statusCode;
};

struct BackendResponse {
    int statusCode = 0;
    http::Headers headers;
    // The decoded JSON value when the server labelled the body as JSON, otherwise the body's text.
    std::variant<json::Json, std::string> data;
};

class BackendClient : public std::enable_shared_from_this<BackendClient> {
public:
    // Without `http`, the client makes its own with the platform's 30 s transfer time-out.
    explicit BackendClient(BaseOptions options, std::shared_ptr<http::HttpClient> http = nullptr);

    const BaseOptions &options() const { return m_options; }

    // The base URL text followed by `path` (an absolute http(s) path is taken alone); when the result
    // holds ":/" exactly once, every "//" after it becomes "/". Query parameters are percent-encoded and
    // appended after "?", or after "&" when the URL has a query already.
    std::string requestUrl(std::string_view path, const http::QueryParameters &query = {}) const;

    // GET with the default headers. A status outside 2xx or a body that is not valid text throws
    // BadResponseError, a body labelled as JSON that is not JSON throws JsonReadError; transport failures
    // (an oversized body included) pass through (http_errors.h).
    QCoro::Task<BackendResponse> get(std::string path, http::QueryParameters query = {});

private:
    BaseOptions m_options;
    std::shared_ptr<http::HttpClient> m_http;
};

// The client of the moment, asked once per operation, so a new host configuration takes effect with the
// next request.
using BackendClientSource = std::function<std::shared_ptr<BackendClient>()>;

// One operation on the provider-built client: takes a client from `client`, sends the GET, reads the
// envelope and, when "success" is true, builds the result from the envelope (`build` reads "result").
// "success" false raises Exception("error_message", or "Error " + operation). Every failure on the way,
// that one included, reaches the caller as Exception(text form of the failure).
template <class T>
QCoro::Task<T> fetchEnvelope(BackendClientSource client, std::string path, http::QueryParameters query,
                             std::string operation,
                             std::function<T(const json::ObjectReader &envelope)> build);

namespace detail {
// Steps shared by every result type: the client, the request and the "success" check. Returns the
// envelope when "success" is true; throws otherwise.
QCoro::Task<json::Json> fetchSuccessfulEnvelope(BackendClientSource client, std::string path,
                                                http::QueryParameters query, std::string operation);
} // namespace detail

template <class T>
QCoro::Task<T> fetchEnvelope(BackendClientSource client, std::string path, http::QueryParameters query,
                             std::string operation,
                             std::function<T(const json::ObjectReader &envelope)> build) {
    std::optional<T> result;
    std::exception_ptr failure;
    try {
        const json::Json envelope = co_await detail::fetchSuccessfulEnvelope(
            std::move(client), std::move(path), std::move(query), operation);
        const json::PathNode root;
        result.emplace(build(json::ObjectReader(envelope, root)));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!result)
        throw Exception(textFormOf(failure));
    co_return std::move(*result);
}

} // namespace voqa
