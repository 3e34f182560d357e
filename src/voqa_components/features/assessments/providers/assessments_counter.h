#pragma once

#include "platform/state/state.h"

#include <utility>

namespace voqa {

// (completed entries, all entries) of the loaded assessment list, summed over its categories; (0, 0)
// while it loads or after it failed. Entries count, not assessments: a series is one entry.
std::pair<int, int> assessmentsCounter(state::Ref &ref);

inline const state::Provider<std::pair<int, int>> assessmentsCounterProvider("assessmentsCounterProvider",
                                                                             state::Lifetime::AutoDispose,
                                                                             assessmentsCounter);

} // namespace voqa
