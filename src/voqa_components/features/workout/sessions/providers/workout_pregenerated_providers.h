#pragma once

// The catalogue of ready-made sessions: the templates recommended for the user, and all templates,
// grouped into the host's categories when it sent any.

#include "platform/json/value_model.h"
#include "platform/state/state.h"
#include "workout_repository/workout_template.h"

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <string>
#include <vector>

namespace voqa::workout {

struct WorkoutPregeneratedState {
    std::vector<WorkoutTemplate> recommendedWorkouts;
    // The host's categories that received a template, in host order, each with its templates.
    std::vector<WorkoutCategory> categoriesWithWorkouts;
    // Every template when the host sent no categories; empty when it sent any.
    std::vector<WorkoutTemplate> workouts;

    static constexpr std::string_view typeName = "WorkoutPregeneratedState";
    static constexpr auto fields() {
        using T = WorkoutPregeneratedState;
        return std::tuple{json::localField("recommendedWorkouts", &T::recommendedWorkouts),
                          json::localField("categoriesWithWorkouts", &T::categoriesWithWorkouts),
                          json::localField("workouts", &T::workouts)};
    }
    VOQA_VALUE_MEMBERS(WorkoutPregeneratedState)
};

class WorkoutPregeneratedController : public state::AsyncNotifier<WorkoutPregeneratedState> {
public:
    // The host's categories, then the recommended templates, then all of them.
    QCoro::Task<WorkoutPregeneratedState> build() override;
};

inline const state::AsyncNotifierProvider<WorkoutPregeneratedController>
    workoutPregeneratedControllerProvider("workoutPregeneratedControllerProvider",
                                          state::Lifetime::AutoDispose);

// Read by a provider nobody overrode: each list item gets its template through its own scope.
class UnimplementedError : public std::logic_error {
public:
    UnimplementedError() : std::logic_error("UnimplementedError") {}
};

// The template of one list item; every item's scope overrides it.
inline const state::Provider<WorkoutTemplate>
    currentMiniWorkoutProvider("currentMiniWorkoutProvider", state::Lifetime::KeepAlive,
                               [](state::Ref &) -> WorkoutTemplate { throw UnimplementedError(); });

} // namespace voqa::workout
