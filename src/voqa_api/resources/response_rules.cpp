#include "voqa_api/resources/response_rules.h"

namespace voqa::api::detail {

void requireOk(const std::string &label, const http::Response &response) {
    if (response.statusCode != 200)
        throw ApiClientError(label + " returned status " + std::to_string(response.statusCode) +
                             " with the following response: \"" + response.text + "\"");
}

void throwInvalidResponse(const std::string &label, const http::Response &response) {
    throw ApiClientError(label + " returned invalid response \"" + response.text + "\"");
}

std::string dumpBody(const json::Json &body) {
    return body.dump(-1, ' ', false, json::Json::error_handler_t::replace);
}

} // namespace voqa::api::detail
