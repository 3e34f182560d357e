#include "voqa_api/resources/assessments_resource.h"

#include "voqa_api/resources/response_rules.h"
#include "voqa_api/voqa_api.h"

namespace voqa::api {

QCoro::Task<std::optional<Assessment>> AssessmentsResource::getAssessment(std::int64_t id) const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "GET /assessments/" + std::to_string(id);
    http::Response response = co_await m_api.get("/api/v1/assessments/" + std::to_string(id));
    if (response.statusCode == 404)
        co_return std::nullopt;
    detail::requireOk(label, response);
    // One question may hold a megabyte of options: read on a worker, as the lists are.
    auto decoding = detail::readResultOffThread<Assessment>(label, std::move(response));
    co_return co_await std::move(decoding);
}

QCoro::Task<std::vector<Assessment>> AssessmentsResource::getAssessments() const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "GET /assessments";
    http::Response response = co_await m_api.get("/api/v1/assessments");
    detail::requireOk(label, response);
    // Made apart from the co_await, like every argument held across a suspension (GCC 12).
    auto decoding = detail::readResultOffThread<std::vector<Assessment>>(label, std::move(response));
    co_return co_await std::move(decoding);
}

QCoro::Task<std::vector<UserAssessmentValue>>
AssessmentsResource::getUserAssessmentsValues(std::string userId) const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "GET /api/v1/assessment_values";
    // Built apart from the co_await: GCC 12 cannot hold a braced list across a suspension.
    http::QueryParameters query{{"user_id", userId}};
    http::Response response = co_await m_api.get("/api/v1/assessment_values", std::move(query));
    detail::requireOk(label, response);
    auto decoding = detail::readResultOffThread<std::vector<UserAssessmentValue>>(label, std::move(response));
    co_return co_await std::move(decoding);
}

QCoro::Task<AssessmentsDimensions> AssessmentsResource::getAssessmenstDimensions() const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "GET /api/v1/assessments_dimensions";
    http::Response response = co_await m_api.get("/api/v1/assessments_dimensions");
    detail::requireOk(label, response);
    auto decoding = detail::readResultOffThread<AssessmentsDimensions>(label, std::move(response));
    co_return co_await std::move(decoding);
}

QCoro::Task<> AssessmentsResource::submitAssessmentValue(json::Json assessmentValues,
                                                         std::string userId) const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "POST /api/v1/assessment_values";
    json::Json entry = json::Json::object();
    entry["user_id"] = userId;
    // A map the caller never filled is sent as an empty object, not as null.
    entry["assessment_values"] =
        assessmentValues.is_null() ? json::Json::object() : std::move(assessmentValues);
    const json::Json body = json::Json::array({std::move(entry)});
    const http::Response response = co_await m_api.post("/api/v1/assessment_values", detail::dumpBody(body));
    detail::requireOk(label, response);
}

} // namespace voqa::api
