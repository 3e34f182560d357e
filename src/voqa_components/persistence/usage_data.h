/*
 * Holds the five usage counters and their JSON form. A keep-alive notifier owns the current
 * counters and replaces them through copyWith patches, one counter at a time.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/json/value_model.h"
#include "platform/state/state.h"

namespace voqa {

// Usage counters reported to the host when the user leaves. Nothing changes exercisesViewed.
struct UsageData {
    // These are plain ints with no upper bound; each increment adds one to the value it reads from
    // the state.
    int assessmentsStarted = 0;
    int assessmentsSubmitted = 0;
    int exercisesViewed = 0;
    int workoutsStarted = 0;
    int workoutsCompleted = 0;

    // Only four counters can be patched. exercisesViewed has no member here, so copyWith always
    // keeps it as it was.
    struct Patch {
        std::optional<int> assessmentsStarted{};
        std::optional<int> assessmentsSubmitted{};
        std::optional<int> workoutsCompleted{};
        std::optional<int> workoutsStarted{};
    };
    UsageData copyWith(const Patch &p) const;

    // Compact JSON with the five counters in their fixed order.
    std::string toJson() const { return json::writeModel(*this).dump(); }

    static constexpr std::string_view typeName = "UsageData";
    // The order of this tuple is the order of the keys in toJson, and each counter's JSON key is
    // the same as its member name.
    static constexpr auto fields() {
        using T = UsageData;
        return std::tuple{
            json::requiredField("assessmentsStarted", "assessmentsStarted", &T::assessmentsStarted),
            json::requiredField("assessmentsSubmitted", "assessmentsSubmitted", &T::assessmentsSubmitted),
            json::requiredField("exercisesViewed", "exercisesViewed", &T::exercisesViewed),
            json::requiredField("workoutsStarted", "workoutsStarted", &T::workoutsStarted),
            json::requiredField("workoutsCompleted", "workoutsCompleted", &T::workoutsCompleted)};
    }
    VOQA_VALUE_MEMBERS(UsageData)
};

class UsageDataManager : public state::Notifier<UsageData> {
public:
    // Every counter starts at zero when the provider first builds the manager.
    UsageData build() override { return UsageData{}; }
    void incrementAssessmentsStarted();
    void incrementAssessmentsSubmitted();
    void incrementWorkoutsStarted();
    void incrementWorkoutsCompleted();
};

inline const state::NotifierProvider<UsageDataManager> usageDataManagerProvider("usageDataManagerProvider",
                                                                                state::Lifetime::KeepAlive);

} // namespace voqa
