#pragma once

#include <string>
#include <variant>

#include "workout_repository/workout.h"

namespace voqa::workout {

// The screen a guided session shows: one of four immutable variants.
struct ShowPhase {
    int seconds = 5;
    int currentBlock = 0;
    int totalBlocks = 0;
    WorkoutBlock block;
    bool operator==(const ShowPhase &) const = default;
};

struct ComingUp {
    int seconds = 5;
    WorkoutExercise workoutExercise;
    Workout workout;
    int currentNumberExercise = 0;
    int totalExercises = 0;
    bool operator==(const ComingUp &) const = default;
};

struct ShowExercise {
    WorkoutExercise workoutExercise;
    Workout workout;
    int movesToGo = 0;
    int currentNumberExercise = 0;
    int totalExercises = 0;
    std::string currentBlocName;
    bool operator==(const ShowExercise &) const = default;
};

struct SessionComplete {
    int seconds = 5;
    Workout workout;
    int totalExercises = 0;
    bool operator==(const SessionComplete &) const = default;
};

class WorkoutSessionState {
public:
    using Variant = std::variant<ShowPhase, ComingUp, ShowExercise, SessionComplete>;

    static WorkoutSessionState showPhase(int seconds, int currentBlock, int totalBlocks, WorkoutBlock block);
    static WorkoutSessionState comingUp(int seconds, WorkoutExercise workoutExercise, Workout workout,
                                        int currentNumberExercise, int totalExercises);
    static WorkoutSessionState showExercise(WorkoutExercise workoutExercise, Workout workout, int movesToGo,
                                            int currentNumberExercise, int totalExercises,
                                            std::string currentBlocName);
    static WorkoutSessionState sessionComplete(int seconds, Workout workout, int totalExercises);

    // Calls the callback of this value's variant with the variant's fields in order.
    template <typename ComingUpF, typename SessionCompleteF, typename ShowExerciseF, typename ShowPhaseF>
    auto when(ComingUpF comingUp, SessionCompleteF sessionComplete, ShowExerciseF showExercise,
              ShowPhaseF showPhase) const {
        return std::visit(
            [&](const auto &v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, ShowPhase>)
                    return showPhase(v.seconds, v.currentBlock, v.totalBlocks, v.block);
                else if constexpr (std::is_same_v<V, ComingUp>)
                    return comingUp(v.seconds, v.workoutExercise, v.workout, v.currentNumberExercise,
                                    v.totalExercises);
                else if constexpr (std::is_same_v<V, ShowExercise>)
                    return showExercise(v.workoutExercise, v.workout, v.movesToGo, v.currentNumberExercise,
                                        v.totalExercises, v.currentBlocName);
                else
                    return sessionComplete(v.seconds, v.workout, v.totalExercises);
            },
            m_value);
    }

    const Variant &value() const { return m_value; }
    template <typename V> const V *as() const { return std::get_if<V>(&m_value); }

    bool operator==(const WorkoutSessionState &) const = default;
    std::size_t hash() const;
    std::string toString() const;

private:
    explicit WorkoutSessionState(Variant value) : m_value(std::move(value)) {}
    Variant m_value;
};

} // namespace voqa::workout
