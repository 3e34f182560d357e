/*
 * Defines the two member functions of the workout model that are written out of line: the cue
 * labels of an exercise, and a copy of a WorkoutExercise patched field by field.
 */
#include "workout_repository/workout.h"

namespace voqa::workout {

std::vector<std::string> ExerciseData::getExerciseCues() const {
    std::vector<std::string> labels;
    labels.reserve(exerciseCues.size());
    for (const ExerciseCue &cue : exerciseCues)
        labels.push_back(cue.label);
    return labels;
}

WorkoutExercise WorkoutExercise::copyWith(const Patch &p) const {
    WorkoutExercise e = *this;
    // Only an engaged optional assigns, so unset Patch members keep the copied value; for
    // blockName only the outer optional is tested.
    const auto patch = [](auto &field, const auto &value) {
        if (value)
            field = *value;
    };
    patch(e.reps, p.reps);
    patch(e.rest, p.rest);
    patch(e.sets, p.sets);
    patch(e.duration, p.duration);
    patch(e.isAmrap, p.isAmrap);
    patch(e.isTimed, p.isTimed);
    patch(e.exerciseId, p.exerciseId);
    patch(e.exerciseType, p.exerciseType);
    patch(e.exerciseData, p.exerciseData);
    patch(e.blockName, p.blockName); // an empty inner optional clears it
    return e;
}

} // namespace voqa::workout
