/*
 * Builds the four session states. Each factory wraps its variant through the private constructor,
 * so these are the only way to make a WorkoutSessionState. Arguments are taken by value and moved
 * in, so the copies a caller passes end up inside the state.
 */
#include "voqa_components/features/workout/session/workout_session_state.h"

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
    // currentBlocName becomes the block heading shown above the exercise.
    return WorkoutSessionState(ShowExercise{std::move(workoutExercise), std::move(workout), movesToGo,
                                            currentNumberExercise, totalExercises,
                                            std::move(currentBlocName)});
}

// Holds no exercise, only the workout and the count of exercises for the completion screen.
WorkoutSessionState WorkoutSessionState::sessionComplete(int seconds, Workout workout, int totalExercises) {
    return WorkoutSessionState(SessionComplete{seconds, std::move(workout), totalExercises});
}

} // namespace voqa::workout
