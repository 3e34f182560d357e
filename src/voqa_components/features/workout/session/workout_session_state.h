/*
 * Defines the four screens of a guided session as value structs, and WorkoutSessionState as a
 * closed variant over them. Each struct lists its members with their keys in fields() and names
 * itself with a typeName. The controller builds states through the static factories. Readers
 * either branch on all four through when or pick one through as. States compare member by member,
 * which lets the page skip redrawing an unchanged screen.
 */
#pragma once

#include <string>
#include <variant>

#include "platform/json/value_model.h"
#include "workout_repository/workout.h"

namespace voqa::workout {

// The screen a guided session shows: one of four immutable variants.
struct ShowPhase {
    // Length of the count-down in seconds; the controller passes its countdownSeconds, which is 5
    // by default.
    int seconds = 5;
    // 1-based position among the workout's blocks.
    int currentBlock = 0;
    int totalBlocks = 0;
    WorkoutBlock block;

    static constexpr std::string_view typeName = "WorkoutSessionState.showPhase";
    // Lists every member with its key, in declaration order.
    static constexpr auto fields() {
        using T = ShowPhase;
        return std::tuple{
            json::localField("seconds", &T::seconds), json::localField("currentBlock", &T::currentBlock),
            json::localField("totalBlocks", &T::totalBlocks), json::localField("block", &T::block)};
    }
    VOQA_VALUE_MEMBERS(ShowPhase)
};

struct ComingUp {
    int seconds = 5;
    // The exercise announced as coming next; the workout comes along for its modality and other
    // headings.
    WorkoutExercise workoutExercise;
    Workout workout;
    int currentNumberExercise = 0;
    int totalExercises = 0;

    static constexpr std::string_view typeName = "WorkoutSessionState.comingUp";
    static constexpr auto fields() {
        using T = ComingUp;
        return std::tuple{json::localField("seconds", &T::seconds),
                          json::localField("workoutExercise", &T::workoutExercise),
                          json::localField("workout", &T::workout),
                          json::localField("currentNumberExercise", &T::currentNumberExercise),
                          json::localField("totalExercises", &T::totalExercises)};
    }
    VOQA_VALUE_MEMBERS(ComingUp)
};

struct ShowExercise {
    WorkoutExercise workoutExercise;
    Workout workout;
    // Entries left after this one; 0 marks the last entry, which finishExercise turns into
    // completion.
    int movesToGo = 0;
    int currentNumberExercise = 0;
    int totalExercises = 0;
    // The heading: the exercise's own block name, or else the current block's name.
    std::string currentBlocName;

    static constexpr std::string_view typeName = "WorkoutSessionState.showExercise";
    static constexpr auto fields() {
        using T = ShowExercise;
        return std::tuple{json::localField("workoutExercise", &T::workoutExercise),
                          json::localField("workout", &T::workout),
                          json::localField("movesToGo", &T::movesToGo),
                          json::localField("currentNumberExercise", &T::currentNumberExercise),
                          json::localField("totalExercises", &T::totalExercises),
                          json::localField("currentBlocName", &T::currentBlocName)};
    }
    VOQA_VALUE_MEMBERS(ShowExercise)
};

struct SessionComplete {
    int seconds = 5;
    Workout workout;
    int totalExercises = 0;

    static constexpr std::string_view typeName = "WorkoutSessionState.sessionComplete";
    static constexpr auto fields() {
        using T = SessionComplete;
        return std::tuple{json::localField("seconds", &T::seconds), json::localField("workout", &T::workout),
                          json::localField("totalExercises", &T::totalExercises)};
    }
    VOQA_VALUE_MEMBERS(SessionComplete)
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
    // Null when the state holds another variant; the pointer is valid only while this state lives.
    template <typename V> const V *as() const { return std::get_if<V>(&m_value); }

    // Equal only when both hold the same variant with equal members.
    bool operator==(const WorkoutSessionState &) const = default;
    // Those of the variant, whose type name keeps the variants apart.
    std::size_t hash() const {
        return std::visit([](const auto &v) { return v.hash(); }, m_value);
    }
    std::string toString() const {
        return std::visit([](const auto &v) { return v.toString(); }, m_value);
    }

private:
    // Private, so every state holds one of the four variants built by the factories.
    explicit WorkoutSessionState(Variant value) : m_value(std::move(value)) {}
    Variant m_value;
};

} // namespace voqa::workout
