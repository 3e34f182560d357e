#pragma once

#include "assessments_repository/assessment_list.h"
#include "assessments_repository/assessments_failures.h"
#include "platform/json/json_read.h"
#include "voqa_api/voqa_api.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>
#include <vector>

namespace voqa {

// Assessments over the VoqaApi client. Each operation turns an ApiClientError into its failure class (the
// error nested inside); the HTTP client's own errors pass through unchanged. Nothing is cached.
class AssessmentsRepository {
public:
    explicit AssessmentsRepository(std::shared_ptr<const api::VoqaApi> client)
        : m_client(std::move(client)) {}
    const std::shared_ptr<const api::VoqaApi> &client() const { return m_client; }

    // Never absent: a 404 is a GetAssessmentFailure.
    QCoro::Task<api::Assessment> getAssessment(std::int64_t id) const;
    // Every assessment in server order, marked completed from the user's submitted values.
    QCoro::Task<std::vector<api::Assessment>> getAssessments(std::string userId) const;
    // Four requests one after another (assessments, values, dimensions, values again), then grouped.
    QCoro::Task<std::vector<AssessmentCategory>> getAssessmentCategories(std::string userId) const;
    // `assessmentValues`: an object of answers by assessment id text.
    QCoro::Task<> submitAssessmentValue(std::string userId, json::Json assessmentValues) const;

private:
    std::shared_ptr<const api::VoqaApi> m_client;
};

} // namespace voqa
