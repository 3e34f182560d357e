#pragma once

#include <string>

#include "platform/state/state.h"

namespace voqa {

// Usage counters reported to the host when the user leaves. Nothing changes exercisesViewed.
struct UsageData {
    int assessmentsStarted = 0;
    int assessmentsSubmitted = 0;
    int exercisesViewed = 0;
    int workoutsStarted = 0;
    int workoutsCompleted = 0;

    struct Patch {
        std::optional<int> assessmentsStarted{};
        std::optional<int> assessmentsSubmitted{};
        std::optional<int> workoutsCompleted{};
        std::optional<int> workoutsStarted{};
    };
    UsageData copyWith(const Patch &p) const;

    // Compact JSON with the five counters in their fixed order.
    std::string toJson() const;
    std::string toString() const;
    bool operator==(const UsageData &) const = default;
    std::size_t hash() const;
};

class UsageDataManager : public state::Notifier<UsageData> {
public:
    UsageData build() override { return UsageData{}; }
    void incrementAssessmentsStarted();
    void incrementAssessmentsSubmitted();
    void incrementWorkoutsStarted();
    void incrementWorkoutsCompleted();
};

inline const state::NotifierProvider<UsageDataManager> usageDataManagerProvider("usageDataManagerProvider",
                                                                                state::Lifetime::KeepAlive);

} // namespace voqa
