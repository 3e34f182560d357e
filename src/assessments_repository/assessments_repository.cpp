/*
 * Fetches assessments and categories through the shared VoqaApi client and turns each
 * ApiClientError into the matching AssessmentsException subclass, with the original error nested.
 * Each coroutine copies `m_client` into a local before its first suspension, so the client stays
 * alive for the whole request through that local. getAssessmentCategories reuses getAssessments
 * for the completed marks, then fetches dimensions and values and hands the grouping to a worker
 * thread.
 */
#include "assessments_repository/assessments_repository.h"

#include "voqa_api/api_client_error.h"
#include "voqa_api/off_thread.h"
#include "voqa_api/resources/assessments_resource.h"

namespace voqa {

QCoro::Task<api::Assessment> AssessmentsRepository::getAssessment(std::int64_t id) const {
    const auto client = m_client;
    std::optional<api::Assessment> assessment;
    try {
        // An ApiClientError is rethrown nested inside GetAssessmentFailure; other exceptions leave
        // the coroutine unchanged.
        assessment = co_await client->assessmentsResource().getAssessment(id);
    } catch (const api::ApiClientError &) {
        std::throw_with_nested(GetAssessmentFailure());
    }
    // An empty result has no nested cause: the failure is thrown bare.
    if (!assessment)
        throw GetAssessmentFailure();
    co_return std::move(*assessment);
}

QCoro::Task<std::vector<api::Assessment>> AssessmentsRepository::getAssessments(std::string userId) const {
    const auto client = m_client;
    std::vector<api::Assessment> assessments;
    std::vector<api::UserAssessmentValue> values;
    try {
        assessments = co_await client->assessmentsResource().getAssessments();
        // Values are requested only after the assessments arrive; a failure of either throws
        // GetAssessmentsFailure.
        values = co_await client->assessmentsResource().getUserAssessmentsValues(userId);
    } catch (const api::ApiClientError &) {
        std::throw_with_nested(GetAssessmentsFailure());
    }
    co_return markCompleted(std::move(assessments), values);
}

QCoro::Task<std::vector<AssessmentCategory>>
AssessmentsRepository::getAssessmentCategories(std::string userId) const {
    const auto client = m_client;
    // Its GetAssessmentsFailure is not an ApiClientError and passes through as it is.
    std::vector<api::Assessment> assessments = co_await getAssessments(userId);
    api::AssessmentsDimensions dimensions;
    std::vector<api::UserAssessmentValue> values;
    try {
        dimensions = co_await client->assessmentsResource().getAssessmenstDimensions();
        // These freshly fetched values, not those used by getAssessments, are what the grouping
        // marks completion from.
        values = co_await client->assessmentsResource().getUserAssessmentsValues(userId);
    } catch (const api::ApiClientError &) {
        std::throw_with_nested(GetAssessmentCategoriesFailure());
    }
    // Grouping grows with the list: a worker does it while the UI thread keeps drawing. The task is made
    // apart from the co_await: GCC 12 mishandles a capturing lambda held across a suspension.
    auto grouping = api::runOffThread([assessments = std::move(assessments), values = std::move(values),
                                       categories = std::move(dimensions.assessmentCategories)]() mutable {
        // The lambda owns moved copies of all three inputs, so the worker reads nothing that
        // belongs to this coroutine frame.
        return groupAssessmentCategories(std::move(assessments), values, categories);
    });
    co_return co_await std::move(grouping);
}

QCoro::Task<> AssessmentsRepository::submitAssessmentValue(std::string userId,
                                                           json::Json assessmentValues) const {
    const auto client = m_client;
    try {
        co_await client->assessmentsResource().submitAssessmentValue(std::move(assessmentValues), userId);
    } catch (const api::ApiClientError &) {
        std::throw_with_nested(SubmitAssessmentValue());
    }
}

} // namespace voqa
