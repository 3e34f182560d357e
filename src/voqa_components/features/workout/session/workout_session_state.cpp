#include "voqa_components/features/workout/session/workout_session_state.h"

#include "platform/json/value_helpers.h"

namespace voqa::workout {

WorkoutSessionState WorkoutSessionState::showPhase(int seconds, int currentBlock, int totalBlocks,
                                                   WorkoutBlock block) {
    return WorkoutSessionState(ShowPhase{seconds, currentBlock, totalBlocks, std::move(block)});
}

WorkoutSessionState WorkoutSessionState::comingUp(int seconds, WorkoutExercise workoutExercise,
                                                  Workout workout, int currentNumberExercise,
                                                  int totalExercises) {
    return WorkoutSessionState(ComingUp{seconds, std::move(workoutExercise), std::move(workout),
                                        currentNumberExercise, totalExercises});
}

WorkoutSessionState WorkoutSessionState::showExercise(WorkoutExercise workoutExercise, Workout workout,
                                                      int movesToGo, int currentNumberExercise,
                                                      int totalExercises, std::string currentBlocName) {
    return WorkoutSessionState(ShowExercise{std::move(workoutExercise), std::move(workout), movesToGo,
                                            currentNumberExercise, totalExercises,
                                            std::move(currentBlocName)});
}

WorkoutSessionState WorkoutSessionState::sessionComplete(int seconds, Workout workout, int totalExercises) {
    return WorkoutSessionState(SessionComplete{seconds, std::move(workout), totalExercises});
}

std::size_t WorkoutSessionState::hash() const {
    return when(
        [](int seconds, const WorkoutExercise &e, const Workout &w, int number, int total) {
            return hashFields("ComingUp", seconds, e, w, number, total);
        },
        [](int seconds, const Workout &w, int total) {
            return hashFields("SessionComplete", seconds, w, total);
        },
        [](const WorkoutExercise &e, const Workout &w, int toGo, int number, int total,
           const std::string &name) { return hashFields("ShowExercise", e, w, toGo, number, total, name); },
        [](int seconds, int current, int total, const WorkoutBlock &b) {
            return hashFields("ShowPhase", seconds, current, total, b);
        });
}

std::string WorkoutSessionState::toString() const {
    return when(
        [](int seconds, const WorkoutExercise &e, const Workout &w, int number, int total) {
            return TextForm("WorkoutSessionState.comingUp")
                .field("seconds", seconds)
                .field("workoutExercise", e)
                .field("workout", w)
                .field("currentNumberExercise", number)
                .field("totalExercises", total)
                .str();
        },
        [](int seconds, const Workout &w, int total) {
            return TextForm("WorkoutSessionState.sessionComplete")
                .field("seconds", seconds)
                .field("workout", w)
                .field("totalExercises", total)
                .str();
        },
        [](const WorkoutExercise &e, const Workout &w, int toGo, int number, int total,
           const std::string &name) {
            return TextForm("WorkoutSessionState.showExercise")
                .field("workoutExercise", e)
                .field("workout", w)
                .field("movesToGo", toGo)
                .field("currentNumberExercise", number)
                .field("totalExercises", total)
                .field("currentBlocName", name)
                .str();
        },
        [](int seconds, int current, int total, const WorkoutBlock &b) {
            return TextForm("WorkoutSessionState.showPhase")
                .field("seconds", seconds)
                .field("currentBlock", current)
                .field("totalBlocks", total)
                .field("block", b)
                .str();
        });
}

} // namespace voqa::workout
