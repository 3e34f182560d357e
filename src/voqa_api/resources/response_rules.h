#pragma once

// The status and body rules every resource operation follows.

#include "platform/http/http_client.h"
#include "platform/json/json_read.h"
#include "voqa_api/api_client_error.h"
#include "voqa_api/off_thread.h"

#include <string>
#include <vector>

namespace voqa::api::detail {

// Throws the "returned status" error unless the status is exactly 200.
void requireOk(const std::string &label, const http::Response &response);

[[noreturn]] void throwInvalidResponse(const std::string &label, const http::Response &response);

// Parses the body and hands its top-level object to `read`; any failure on the way (a body that is not
// clean text or not JSON, a missing or mistyped member, an unknown enumeration text) becomes the "returned
// invalid response" error.
template <class Read> auto readBody(const std::string &label, const http::Response &response, Read &&read) {
    try {
        if (response.textMalformed)
            throw JsonReadError(JsonReadError::Kind::Format, {}, "body is not valid in its charset");
        // The document is read once and dropped: the models take its texts and lists instead of copies.
        json::Json document = json::parse(response.text);
        const json::PathNode root;
        return read(json::ObjectReader(document, root, json::takeValues));
    } catch (const JsonReadError &) {
        throwInvalidResponse(label, response);
    } catch (const json::Json::exception &) {
        throwInvalidResponse(label, response);
    }
}

// "result" as one model.
template <class T> T readResult(const std::string &label, const http::Response &response) {
    return readBody(label, response, [](const json::ObjectReader &top) { return top.required<T>("result"); });
}

// "result" as an array of models, in array order.
template <class T> std::vector<T> readResultList(const std::string &label, const http::Response &response) {
    return readResult<std::vector<T>>(label, response);
}

// readResult on a worker thread, for answers that grow with the user's data.
template <class T> QCoro::Task<T> readResultOffThread(std::string label, http::Response response) {
    return runOffThread([label = std::move(label), response = std::move(response)] {
        return readResult<T>(label, response);
    });
}

// JSON text of a request body; text that is not valid UTF-8 is written with replacement characters.
std::string dumpBody(const json::Json &body);

} // namespace voqa::api::detail
