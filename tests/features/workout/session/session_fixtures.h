/*
 * Builds workouts for the session tests and supplies loading controllers for them. block() and
 * workoutOf() assemble a workout with fixed name, duration, modality and body area; LoadedWorkout
 * hands back a held workout, FailedWorkout fails instead, and loaded() overrides the loading
 * controller provider so a container makes a LoadedWorkout.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <string>
#include <vector>

#include "platform/state/container.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "workout_repository/workout.h"

namespace voqa::workout_fixtures {
using namespace voqa::workout;

// A block named `name`, played `reps` times, of exercises named by `exercises` (each 30 s long).
inline WorkoutBlock block(std::string name, std::int64_t reps, std::vector<std::string> exercises) {
    WorkoutBlock b;
    b.blockName = std::move(name);
    b.numberOfRepetitions = reps;
    for (auto &e : exercises) {
        WorkoutExercise x;
        x.duration = 30;
        x.exerciseData.name = std::move(e);
        // Differs from the block's name, so a screen heading taken from this field instead of the
        // block shows up in a test.
        x.blockName = "as sent";
        b.workoutExercises.push_back(std::move(x));
    }
    return b;
}

inline Workout workoutOf(std::vector<WorkoutBlock> blocks) {
    Workout w;
    // These values reach the complete screen: "25 min", "Mobility", "Lower Body" and the name
    // upper-cased.
    w.id = 7;
    w.workoutTemplateBody.workoutName = "Morning Mobility";
    w.workoutTemplateBody.workoutDuration = 25;
    w.workoutTemplateBody.workoutModality = "Mobility";
    w.workoutTemplateBody.workoutAreaOfBody = "Lower Body";
    w.workoutTemplateBody.workoutBlocks = std::move(blocks);
    return w;
}

// A loading controller that already holds `workout`.
class LoadedWorkout : public BuildrSessionLoadingController {
public:
    explicit LoadedWorkout(Workout workout) : m_workout(std::move(workout)) {}
    QCoro::Task<Workout> build() override { co_return m_workout; }

private:
    Workout m_workout;
};

// A loading controller that failed.
class FailedWorkout : public BuildrSessionLoadingController {
public:
    QCoro::Task<Workout> build() override {
        // co_return makes build() a coroutine, so this exception goes into the task and is raised
        // where the task is awaited, not from the call to build().
        throw std::runtime_error("generation failed");
        co_return Workout{};
    }
};

inline state::Override loaded(const Workout &workout) {
    // The workout is captured by value, so each controller the provider makes holds its own copy.
    return buildrSessionLoadingControllerProvider.overrideWith(
        [workout] { return std::make_shared<LoadedWorkout>(workout); });
}

} // namespace voqa::workout_fixtures
