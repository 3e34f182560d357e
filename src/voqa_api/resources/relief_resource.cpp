#include "voqa_api/resources/relief_resource.h"

#include "voqa_api/resources/response_rules.h"
#include "voqa_api/voqa_api.h"

namespace voqa::api {

QCoro::Task<ReliefResponse> ReliefResource::nextPage(json::Json assessmentValues, std::int64_t currentNode,
                                                     std::int64_t reliefId) const {
    const auto keepAlive = m_api.weak_from_this().lock();
    // The label names the route, not the relief id.
    const std::string label = "POST /api/v1/relief/:reliefId/next_page";
    json::Json body = json::Json::object();
    body["current_node"] = currentNode;
    // A map the caller never filled is sent as an empty object, not as null.
    body["assessment_values"] =
        assessmentValues.is_null() ? json::Json::object() : std::move(assessmentValues);
    const http::Response response = co_await m_api.post(
        "/api/v1/relief/" + std::to_string(reliefId) + "/next_page", detail::dumpBody(body));
    detail::requireOk(label, response);
    co_return detail::readResult<ReliefResponse>(label, response);
}

} // namespace voqa::api
