#pragma once

// The module's REST client for the assessment, prescription and relief endpoints.

#include "platform/http/http_client.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace voqa::api {

class AssessmentsResource;
class PrescriptionsResource;
class ReliefResource;

// Hold it in a shared_ptr: resource operations keep their client alive while they wait.
class VoqaApi : public std::enable_shared_from_this<VoqaApi> {
public:
    using PostOperation = std::function<QCoro::Task<http::Response>(QUrl, QByteArray, http::Headers)>;
    using GetOperation = std::function<QCoro::Task<http::Response>(QUrl, http::Headers)>;

    // Parses `baseUrl`; text that is not a URI throws FormatError. Requests go through `client`, or through
    // an HTTP client of its own when none is given.
    VoqaApi(std::string apiKey, std::string baseUrl, std::shared_ptr<http::HttpClient> client = nullptr);
    // Requests go through `get` and `post` instead of an HTTP client: a stand-in transport that answers
    // from memory.
    VoqaApi(std::string apiKey, std::string baseUrl, GetOperation get, PostOperation post);
    ~VoqaApi();
    VoqaApi(const VoqaApi &) = delete;
    VoqaApi &operator=(const VoqaApi &) = delete;

    const QUrl &baseUrl() const { return m_baseUrl; }
    const std::string &apiKey() const { return m_apiKey; }

    // GET with the authorization header. With `queryParameters` the base URL's query is replaced by them;
    // without, it stays. No status check: the response comes back as it is.
    QCoro::Task<http::Response>
    get(std::string_view path, std::optional<http::QueryParameters> queryParameters = std::nullopt) const;
    // POST of JSON text with the authorization and JSON content-type headers; the base query stays.
    QCoro::Task<http::Response> post(std::string_view path, std::string body) const;

    // A fresh map on every call: {"Authorization": "Apikey <key>"}.
    http::Headers headers() const;
    // Appends "content-type": "application/json".
    static void addContentTypeJson(http::Headers &headers);
    // The base URL with its path replaced by `path` (and its query by the parameters, when given).
    QUrl requestUrl(std::string_view path, const std::optional<http::QueryParameters> &queryParameters) const;

    // Created on first use, at most once per client.
    AssessmentsResource &assessmentsResource() const;
    PrescriptionsResource &prescriptionsResource() const;
    ReliefResource &reliefResource() const;

private:
    QUrl m_baseUrl;
    std::string m_apiKey;
    PostOperation m_post;
    GetOperation m_get;
    mutable std::unique_ptr<AssessmentsResource> m_assessmentsResource;
    mutable std::unique_ptr<PrescriptionsResource> m_prescriptionsResource;
    mutable std::unique_ptr<ReliefResource> m_reliefResource;
};

} // namespace voqa::api
