#include "voqa_api/resources/response_rules.h"

#include "platform/http/text_decoding.h"

namespace voqa::api::detail {

namespace {

std::string quotedBody(const http::Response &response) {
    return "\"" + std::string(http::utf8Prefix(response.text, http::kQuotedBodyBytes)) + "\"";
}

} // namespace

void requireOk(const std::string &label, const http::Response &response) {
    if (response.statusCode != 200)
        throw ApiClientError(label + " returned status " + std::to_string(response.statusCode) +
                             " with the following response: " + quotedBody(response));
}

void throwInvalidResponse(const std::string &label, const http::Response &response) {
    throw ApiClientError(label + " returned invalid response " + quotedBody(response));
}

std::string dumpBody(const json::Json &body) {
    return body.dump(-1, ' ', false, json::Json::error_handler_t::replace);
}

} // namespace voqa::api::detail
