#pragma once

// Fetching one assessment, and the assessment to offer after it.

#include "platform/state/state.h"
#include "voqa_api/models/assessment.h"

#include <cstdint>
#include <optional>

namespace voqa {

// The assessment with that id, read through the assessments repository; a failed or missing one is the
// error value (GetAssessmentFailure, or the transport's error).
// The id by value: the coroutine outlives the family's copy of it.
QCoro::Task<api::Assessment> fetchAssessment(state::Ref &ref, std::int64_t id);

inline const state::FutureProviderFamily<api::Assessment, std::int64_t>
    getAssessmentProvider("getAssessmentProvider", state::Lifetime::AutoDispose, fetchAssessment);

// The id of the single assessment that follows `assessmentId` in its category, or none: when the list
// was never opened (nothing is watched then), is loading or failed, when no single entry of the list is
// that assessment (a series with the same id is not it), when it is last in its category, or when a
// series follows it. While the list refreshes after a submission its previous entries still answer.
std::optional<std::int64_t> nextAssessmentId(state::Ref &ref, std::int64_t assessmentId);

inline const state::ProviderFamily<std::optional<std::int64_t>, std::int64_t>
    nextAssessmentIdProvider("nextAssessmentIdProvider", state::Lifetime::AutoDispose, nextAssessmentId);

} // namespace voqa
