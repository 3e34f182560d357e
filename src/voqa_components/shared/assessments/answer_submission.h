#pragma once

// The submission shared by the single assessment and the series: one answer map posted for the user.

#include "platform/json/json_read.h"
#include "platform/state/state.h"
#include "voqa_components/utils/constants.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace voqa {

// Moves the caller's status to inProgress, posts `values` for the current user, then ends in failure
// (nothing else changes) or in success followed by a refresh of the assessment list and one count of
// `assessmentsSubmitted`, in that order. Selecting the user id makes a later change of the user rebuild
// the caller. `setStatus` is called only while the caller's build is current (`ref` is used only before
// the request, so it may be the Ref of a build that is later replaced or disposed); the refresh and the
// count follow a stored answer even when the caller has gone, as long as the module runs. Never throws.
QCoro::Task<> submitAnswerMap(state::Ref &ref, json::Json values,
                              std::function<void(FormSubmissionStatus)> setStatus);

// A status from which a confirmation must not post: one is running, or the answers are already stored.
inline bool submissionClosed(FormSubmissionStatus status) {
    return status == FormSubmissionStatus::inProgress || status == FormSubmissionStatus::success;
}

} // namespace voqa
