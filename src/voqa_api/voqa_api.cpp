#include "voqa_api/voqa_api.h"

#include "platform/json/errors.h"
#include "voqa_api/resources/assessments_resource.h"
#include "voqa_api/resources/prescriptions_resource.h"
#include "voqa_api/resources/relief_resource.h"

namespace voqa::api {

namespace {

QUrl parseBaseUrl(const std::string &text) {
    QUrl url(QString::fromStdString(text), QUrl::TolerantMode);
    // Qt calls an empty URL invalid; an empty base URL is a URI without a host, whose requests fail later.
    // Qt's text goes on to quote the whole source, user info and query included; keep only the reason.
    if (!text.empty() && !url.isValid()) {
        const QString reason = url.errorString();
        throw FormatError(reason.left(reason.indexOf(QLatin1String("; source was"))).toStdString());
    }
    return url;
}

} // namespace

VoqaApi::VoqaApi(std::string apiKey, std::string baseUrl, std::shared_ptr<http::HttpClient> client)
    : m_baseUrl(parseBaseUrl(baseUrl)), m_apiKey(std::move(apiKey)) {
    if (!client)
        client = std::make_shared<http::HttpClient>();
    m_post = [client](QUrl url, QByteArray body, http::Headers headers) {
        return client->post(std::move(url), std::move(body), std::move(headers));
    };
    m_get = [client](QUrl url, http::Headers headers) {
        return client->get(std::move(url), std::move(headers));
    };
}

VoqaApi::VoqaApi(std::string apiKey, std::string baseUrl, GetOperation get, PostOperation post)
    : m_baseUrl(parseBaseUrl(baseUrl)), m_apiKey(std::move(apiKey)), m_post(std::move(post)),
      m_get(std::move(get)) {}

VoqaApi::~VoqaApi() = default;

QUrl VoqaApi::requestUrl(std::string_view path,
                         const std::optional<http::QueryParameters> &queryParameters) const {
    QUrl url = m_baseUrl;
    QString newPath = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    if (!url.host().isEmpty() && !newPath.startsWith('/'))
        newPath.prepend('/');
    url.setPath(newPath, QUrl::TolerantMode);
    if (queryParameters)
        url = http::withQuery(std::move(url), *queryParameters);
    return url;
}

http::Headers VoqaApi::headers() const {
    return {{"Authorization", "Apikey " + m_apiKey}};
}

void VoqaApi::addContentTypeJson(http::Headers &headers) {
    headers.emplace_back("content-type", "application/json");
}

QCoro::Task<http::Response> VoqaApi::get(std::string_view path,
                                         std::optional<http::QueryParameters> queryParameters) const {
    return m_get(requestUrl(path, queryParameters), headers());
}

QCoro::Task<http::Response> VoqaApi::post(std::string_view path, std::string body) const {
    http::Headers postHeaders = headers();
    addContentTypeJson(postHeaders);
    return m_post(requestUrl(path, std::nullopt), QByteArray::fromStdString(body), std::move(postHeaders));
}

AssessmentsResource &VoqaApi::assessmentsResource() const {
    if (!m_assessmentsResource)
        m_assessmentsResource = std::make_unique<AssessmentsResource>(*this);
    return *m_assessmentsResource;
}

PrescriptionsResource &VoqaApi::prescriptionsResource() const {
    if (!m_prescriptionsResource)
        m_prescriptionsResource = std::make_unique<PrescriptionsResource>(*this);
    return *m_prescriptionsResource;
}

ReliefResource &VoqaApi::reliefResource() const {
    if (!m_reliefResource)
        m_reliefResource = std::make_unique<ReliefResource>(*this);
    return *m_reliefResource;
}

} // namespace voqa::api
