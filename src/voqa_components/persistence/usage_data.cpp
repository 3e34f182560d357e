/*
 * Each increment reads the current counters, builds a copy with that one counter raised by one,
 * and sets the copy as the manager's state. copyWith keeps every counter the patch leaves empty.
 */
#include "voqa_components/persistence/usage_data.h"

namespace voqa {

UsageData UsageData::copyWith(const Patch &p) const {
    UsageData d = *this;
    d.assessmentsStarted = p.assessmentsStarted.value_or(assessmentsStarted);
    d.assessmentsSubmitted = p.assessmentsSubmitted.value_or(assessmentsSubmitted);
    d.workoutsCompleted = p.workoutsCompleted.value_or(workoutsCompleted);
    d.workoutsStarted = p.workoutsStarted.value_or(workoutsStarted);
    return d;
}

// Example: with assessmentsStarted at 2 the patch holds 3, and the other four counters,
// exercisesViewed included, carry over unchanged.
void UsageDataManager::incrementAssessmentsStarted() {
    setState(state().copyWith({.assessmentsStarted = state().assessmentsStarted + 1}));
}
void UsageDataManager::incrementAssessmentsSubmitted() {
    setState(state().copyWith({.assessmentsSubmitted = state().assessmentsSubmitted + 1}));
}
void UsageDataManager::incrementWorkoutsStarted() {
    setState(state().copyWith({.workoutsStarted = state().workoutsStarted + 1}));
}
void UsageDataManager::incrementWorkoutsCompleted() {
    setState(state().copyWith({.workoutsCompleted = state().workoutsCompleted + 1}));
}

} // namespace voqa
