/*
 * Plays one generated workout as a sequence of screens. build reads the loaded workout once and
 * flattens its blocks and repetitions into sessionExercises, with a parallel block index per
 * entry. It then opens on the first block's phase screen. moveTo keeps the position fields
 * consistent with one entry, and the show methods publish a state from those fields. The next,
 * previous and finish moves step through the list: a phase screen appears whenever the block name
 * changes, and the completion screen follows the last entry.
 */
#include "voqa_components/features/workout/session/workout_session_controller.h"

#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/persistence/usage_data.h"

namespace voqa::workout {

WorkoutSessionState WorkoutSessionController::build() {
    // Read once: later changes of the loading controller do not reach an open session.
    const auto loaded = ref().read(buildrSessionLoadingControllerProvider);
    // A workout that is still loading or has failed counts as none; the session page's rebuild
    // catches this and shows its Failed kind.
    if (loaded.isLoading() || loaded.hasError() || !loaded.hasValue())
        throw NoSessionToPlay("no generated workout to play");
    m_workout = *loaded.valueOrNull();
    totalBlocks = int(m_workout->workoutTemplateBody.workoutBlocks.size());
    setWorkoutExcercices();
    // Checked after the flattening, which returns early on an empty list without choosing a
    // position.
    if (sessionExercises.empty())
        throw NoSessionToPlay("the workout has no exercise to play");
    return WorkoutSessionState::showPhase(countdownSeconds, currentBlock, totalBlocks, currentWorkoutBloc());
}

void WorkoutSessionController::setWorkoutExcercices() {
    sessionExercises.clear();
    m_entryBlock.clear();
    const auto &blocks = workout().workoutTemplateBody.workoutBlocks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const WorkoutBlock &block = blocks[b];
        // Repetitions repeat the whole block in order. Block A with 2 repetitions of x, y and
        // block B with 1 of z give x, y, x, y, z, with block indices 0, 0, 0, 0, 1.
        for (std::int64_t rep = 0; rep < block.numberOfRepetitions; ++rep) {
            for (const WorkoutExercise &exercise : block.workoutExercises) {
                // Each copy carries its block's name, which setNextExercise compares to detect a
                // change of block.
                sessionExercises.push_back(exercise.copyWith({.blockName = block.blockName}));
                m_entryBlock.push_back(int(b));
            }
        }
    }
    if (sessionExercises.empty())
        return;
    totalExercises = int(sessionExercises.size());
    moveTo(0);
    // The first block is introduced even when it contributed nothing; each exercise is still headed by
    // the block it comes from.
    m_currentWorkoutBloc = blocks.front();
    currentBlock = 1;
}

void WorkoutSessionController::showPhase() {
    setState(
        WorkoutSessionState::showPhase(countdownSeconds, currentBlock, totalBlocks, currentWorkoutBloc()));
}

void WorkoutSessionController::showComingUp() {
    setState(WorkoutSessionState::comingUp(countdownSeconds, currentExercise(), workout(),
                                           currentNumberExercise, totalExercises));
}

void WorkoutSessionController::showExercise() {
    setState(WorkoutSessionState::showExercise(
        currentExercise(), workout(), movesToGo, currentNumberExercise, totalExercises,
        currentExercise().blockName.value_or(currentWorkoutBloc().blockName)));
}

void WorkoutSessionController::showSuccess() {
    // Also returns once the controller is unmounted, so no state is set on it.
    if (!mounted() || state().as<SessionComplete>())
        return;
    setState(WorkoutSessionState::sessionComplete(countdownSeconds, workout(), totalExercises));
    // Counted only after the completion state has been set.
    ref().notifier(usageDataManagerProvider)->incrementWorkoutsCompleted();
}

void WorkoutSessionController::moveTo(int index) {
    currentExerciseIndex = index;
    m_currentExercise = sessionExercises[std::size_t(index)];
    const int block = m_entryBlock[std::size_t(index)];
    currentBlock = block + 1;
    m_currentWorkoutBloc = workout().workoutTemplateBody.workoutBlocks[std::size_t(block)];
    currentNumberExercise = index + 1;
    // Index 3 of 5 entries gives exercise number 4 and 1 move to go; the last entry gives 0.
    movesToGo = totalExercises - currentNumberExercise;
}

void WorkoutSessionController::setNextExercise() {
    const int next = currentExerciseIndex + 1;
    // At the last entry nothing changes; finishExercise shows the completion screen instead.
    if (next >= int(sessionExercises.size()))
        return;
    // Compared by name: another repetition of the same block continues to the coming-up screen,
    // while the first entry of another block gets its phase screen.
    const bool blockChanged = sessionExercises[std::size_t(next)].blockName != currentExercise().blockName;
    moveTo(next);
    if (blockChanged)
        showPhase();
    else
        showComingUp();
}

void WorkoutSessionController::setPreviousExercise() {
    const int previous = currentExerciseIndex - 1;
    if (previous < 0)
        return;
    moveTo(previous);
    // Going back skips the coming-up and phase screens and shows the previous entry's exercise
    // directly.
    showExercise();
}

void WorkoutSessionController::finishExercise() {
    // Only an exercise on screen can end; a second end of the same one finds another state.
    if (!mounted() || !state().as<ShowExercise>())
        return;
    // movesToGo is 0 only on the last entry.
    if (movesToGo == 0)
        showSuccess();
    else
        setNextExercise();
}

} // namespace voqa::workout
