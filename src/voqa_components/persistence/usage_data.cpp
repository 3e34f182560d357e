#include "voqa_components/persistence/usage_data.h"

#include <nlohmann/json.hpp>

namespace voqa {

UsageData UsageData::copyWith(const Patch &p) const {
    UsageData d = *this;
    d.assessmentsStarted = p.assessmentsStarted.value_or(assessmentsStarted);
    d.assessmentsSubmitted = p.assessmentsSubmitted.value_or(assessmentsSubmitted);
    d.workoutsCompleted = p.workoutsCompleted.value_or(workoutsCompleted);
    d.workoutsStarted = p.workoutsStarted.value_or(workoutsStarted);
    return d;
}

std::string UsageData::toJson() const {
    nlohmann::ordered_json j;
    j["assessmentsStarted"] = assessmentsStarted;
    j["assessmentsSubmitted"] = assessmentsSubmitted;
    j["exercisesViewed"] = exercisesViewed;
    j["workoutsStarted"] = workoutsStarted;
    j["workoutsCompleted"] = workoutsCompleted;
    return j.dump();
}

std::string UsageData::toString() const {
    return "UsageData(assessmentsStarted: " + std::to_string(assessmentsStarted) +
           ", assessmentsSubmitted: " + std::to_string(assessmentsSubmitted) +
           ", exercisesViewed: " + std::to_string(exercisesViewed) +
           ", workoutsStarted: " + std::to_string(workoutsStarted) +
           ", workoutsCompleted: " + std::to_string(workoutsCompleted) + ")";
}

std::size_t UsageData::hash() const {
    const std::hash<int> h;
    return h(assessmentsStarted) ^ h(assessmentsSubmitted) ^ h(exercisesViewed) ^ h(workoutsStarted) ^
           h(workoutsCompleted);
}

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
