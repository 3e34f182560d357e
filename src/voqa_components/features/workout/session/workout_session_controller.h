#pragma once

#include <optional>
#include <vector>

#include "platform/state/state.h"
#include "voqa_components/features/workout/session/workout_session_state.h"
#include "workout_repository/workout.h"

namespace voqa::workout {

// Raised by the controller's build when there is nothing to play: no generated workout, or a workout
// whose blocks yield no exercise.
class NoSessionToPlay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Walks one generated workout: its blocks and repetitions as one flat play list, the position in it,
// and the screen to show.
class WorkoutSessionController : public state::Notifier<WorkoutSessionState> {
public:
    WorkoutSessionState build() override;

    // Builds the play list and the starting position; called by build only.
    void setWorkoutExcercices();

    void showPhase();
    void showComingUp();
    void showExercise();
    // Counts the completed workout once, however often the last exercise is ended.
    void showSuccess();
    void setNextExercise();
    void setPreviousExercise();
    // The end of the current exercise: the completion screen after the last one, else the next one.
    void finishExercise();

    int countdownSeconds = 5;
    int totalExercises = 0;
    std::vector<WorkoutExercise> sessionExercises;
    int currentExerciseIndex = 0;
    int currentBlock = 0;
    int currentNumberExercise = 0;
    int movesToGo = 0;
    int totalBlocks = 0;

    const Workout &workout() const { return m_workout.value(); }
    const WorkoutExercise &currentExercise() const { return m_currentExercise.value(); }
    const WorkoutBlock &currentWorkoutBloc() const { return m_currentWorkoutBloc.value(); }

private:
    // Moves to entry index; its own block (not the first block of that name) becomes the current one.
    void moveTo(int index);

    std::optional<Workout> m_workout;
    std::optional<WorkoutExercise> m_currentExercise;
    std::optional<WorkoutBlock> m_currentWorkoutBloc;
    // The index in the workout's blocks of each play-list entry.
    std::vector<int> m_entryBlock;
};

inline const state::NotifierProvider<WorkoutSessionController>
    workoutSessionControllerProvider("workoutSessionControllerProvider", state::Lifetime::AutoDispose);

} // namespace voqa::workout
