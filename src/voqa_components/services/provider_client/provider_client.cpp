#include "voqa_components/services/provider_client/provider_client.h"

#include "platform/http/query.h"
#include "platform/http/text_decoding.h"
#include "platform/json/errors.h"
#include "platform/json/value_helpers.h"
#include "voqa_components/persistence/module_keys.h"

#include <algorithm>
#include <cctype>

namespace voqa {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// application/json, text/json and any "+json" type, as the server labels the body.
bool labelledJson(const std::optional<std::string> &contentType) {
    if (!contentType)
        return false;
    std::string type = contentType->substr(0, contentType->find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return type == "application/json" || type == "text/json" ||
           (type.size() > 5 && type.compare(type.size() - 5, 5, "+json") == 0);
}

// The parser's error quotes the text it stopped in, which may be most of the body: keep its first kilobyte.
json::Json parseBody(const std::string &text) {
    try {
        return json::parse(text);
    } catch (const JsonReadError &error) {
        throw JsonReadError(error.kind(), error.path(),
                            std::string(http::utf8Prefix(error.detail(), http::kQuotedBodyBytes)));
    }
}

} // namespace

BackendClient::BackendClient(BaseOptions options, std::shared_ptr<http::HttpClient> http)
    : m_options(std::move(options)),
      // The platform's transfer time-out applies, so a stalled backend cannot hang a screen for ever.
      m_http(http ? std::move(http) : std::make_shared<http::HttpClient>()) {}

std::string BackendClient::requestUrl(std::string_view path, const http::QueryParameters &query) const {
    std::string url = startsWith(path, "http:") || startsWith(path, "https:")
                          ? std::string(path)
                          : m_options.baseUrl + std::string(path);
    const auto separator = url.find(":/");
    if (separator != std::string::npos && url.find(":/", separator + 1) == std::string::npos) {
        std::string rest = url.substr(separator + 2);
        // One pass, left to right, as a plain replace-all does: "///" becomes "//".
        for (auto at = rest.find("//"); at != std::string::npos; at = rest.find("//", at + 1))
            rest.replace(at, 2, "/");
        url = url.substr(0, separator + 2) + rest;
    }
    if (!query.empty())
        url += (url.find('?') == std::string::npos ? "?" : "&") + http::buildQuery(query);
    return url;
}

QCoro::Task<BackendResponse> BackendClient::get(std::string path, http::QueryParameters query) {
    const auto self = shared_from_this(); // alive until the answer is in
    const QUrl url(QString::fromStdString(requestUrl(path, query)), QUrl::TolerantMode);
    http::Response response = co_await m_http->get(url, m_options.headers);
    // Redirects are not followed (the key stays with the backend asked), so a 3xx lands here too.
    if (response.statusCode < 200 || response.statusCode > 299)
        throw BadResponseError("Bad response: GET " + http::redactedUrl(url) + " returned status " +
                                   std::to_string(response.statusCode),
                               response.statusCode);
    if (response.textMalformed)
        throw BadResponseError("Bad response: GET " + http::redactedUrl(url) +
                                   " returned a body that is not valid text",
                               response.statusCode);
    BackendResponse out;
    out.statusCode = response.statusCode;
    // An answer of megabytes is held in one form at a time: its bytes go once it is text, the text once
    // it is parsed.
    response.bodyBytes = QByteArray();
    if (labelledJson(response.header("content-type"))) {
        out.data = parseBody(response.text);
        response.text = std::string();
    } else {
        out.data = std::move(response.text);
    }
    out.headers = std::move(response.headers);
    co_return out;
}

std::shared_ptr<BackendClient> ApiClient::init() const {
    const ModuleKeys keys = m_ref.read(moduleKeysManagerProvider);
    return std::make_shared<BackendClient>(
        BaseOptions{keys.apiBaseUrl, {{"authorization", "Apikey " + keys.apiKey}}});
}

namespace detail {

QCoro::Task<json::Json> fetchSuccessfulEnvelope(state::Container &container, std::string path,
                                                http::QueryParameters query, std::string operation) {
    const std::shared_ptr<BackendClient> client = container.read(backendClientProvider);
    BackendResponse response = co_await client->get(std::move(path), std::move(query));
    // A body the client decoded would go back to text and be read again, which gives the same value
    // (JSON text read and written keeps its values, kinds and key order): it is taken as it is, without
    // two more copies of an answer of megabytes.
    json::Json envelope = std::holds_alternative<json::Json>(response.data)
                              ? std::move(std::get<json::Json>(response.data))
                              : parseBody(std::get<std::string>(response.data));
    const json::PathNode root;
    const json::ObjectReader reader(envelope, root);
    if (!reader.required<bool>("success")) {
        const json::Json *message = reader.find("error_message");
        if (!message)
            throw Exception("Error " + operation);
        throw Exception(message->is_string() ? message->get<std::string>() : jsonText(*message));
    }
    co_return envelope;
}

} // namespace detail

} // namespace voqa
