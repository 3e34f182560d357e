#pragma once

#include "platform/json/json_read.h"
#include "voqa_api/models/assessment.h"
#include "voqa_api/models/assessments_dimensions.h"
#include "voqa_api/models/user_assessment_value.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa::api {

class VoqaApi;

// The assessment endpoints. Failures: ApiClientError for a bad status or body; the HTTP client's own
// errors (connection, time-out, URL without a host) pass through unchanged.
class AssessmentsResource {
public:
    explicit AssessmentsResource(const VoqaApi &api) : m_api(api) {}
    const VoqaApi &api() const { return m_api; }

    // Absent on status 404.
    QCoro::Task<std::optional<Assessment>> getAssessment(std::int64_t id) const;
    QCoro::Task<std::vector<Assessment>> getAssessments() const;
    QCoro::Task<std::vector<UserAssessmentValue>> getUserAssessmentsValues(std::string userId) const;
    QCoro::Task<AssessmentsDimensions> getAssessmenstDimensions() const;
    // Posts [{"user_id": userId, "assessment_values": assessmentValues}]; the answer's body is not read.
    QCoro::Task<> submitAssessmentValue(json::Json assessmentValues, std::string userId) const;

private:
    const VoqaApi &m_api;
};

} // namespace voqa::api
