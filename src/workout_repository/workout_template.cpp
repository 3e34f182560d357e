/*
 * Builds the copyWith variants of the template types: each copies *this, then patch overwrites
 * just the fields whose optional in Patch is set.
 */
#include "workout_repository/workout_template.h"

namespace voqa::workout {

namespace {

// An engaged optional replaces the field even when it holds an empty value, so a Patch with tags
// set to an empty vector clears the tags, while nullopt keeps them.
template <class T> void patch(T &field, const std::optional<T> &value) {
    if (value)
        field = *value;
}

} // namespace

WorkoutCategory WorkoutCategory::copyWith(const Patch &p) const {
    WorkoutCategory c = *this;
    patch(c.name, p.name);
    patch(c.tags, p.tags);
    patch(c.workoutTemplates, p.workoutTemplates);
    return c;
}

QuestionAnswer QuestionAnswer::copyWith(const Patch &p) const {
    QuestionAnswer a = *this;
    patch(a.id, p.id);
    patch(a.questionId, p.questionId);
    patch(a.description, p.description);
    patch(a.value, p.value);
    patch(a.selected, p.selected);
    return a;
}

WorkoutQuestion WorkoutQuestion::copyWith(const Patch &p) const {
    WorkoutQuestion q = *this;
    patch(q.id, p.id);
    patch(q.question, p.question);
    patch(q.answers, p.answers);
    patch(q.expanded, p.expanded);
    patch(q.multipleChoice, p.multipleChoice);
    patch(q.type, p.type);
    patch(q.icon, p.icon);
    patch(q.answersSelected, p.answersSelected);
    return q;
}

} // namespace voqa::workout
