#pragma once

// The current user's assessment list, shared by the list page, the single assessment and the series.

#include "assessments_repository/assessment_list.h"
#include "platform/state/state.h"

#include <vector>

namespace voqa {

// Fetched again when the user id changes (not on other key changes) and by every watcher that comes
// after it was disposed; submissions invalidate it so completion marks refresh.
QCoro::Task<std::vector<AssessmentCategory>> assessments(state::Ref &ref);

inline const state::FutureProvider<std::vector<AssessmentCategory>>
    assessmentsProvider("assessmentsProvider", state::Lifetime::AutoDispose, assessments);

} // namespace voqa
