/*
 * Reads, writes, hashes and prints the catalogue templates, their categories, the builder's option
 * lists and the builder's questions and answers, and makes patched copies of the editable ones.
 * Each fromJson fills a default-constructed value key by key, using required for the core
 * attributes and defaulted with an empty fallback for optional text and lists. Each toJson writes
 * every field back under its wire key in field order, so fields that were absent on read come out
 * explicitly empty. hash and toString walk the same fields under the type's name, and copyWith
 * copies the value and applies only the patch members that are set.
 */
#include "voqa_components/features/workout/domain/workout_template.h"

#include "platform/json/json_write.h"

namespace voqa::workout {

namespace {

// Overwrites the field only when the optional holds a value, so an unset patch member keeps the
// copy's field. An optional holding an empty string or list still replaces it: a tags patch of {}
// clears the tags.
template <class T> void patch(T &field, const std::optional<T> &value) {
    if (value)
        field = *value;
}

} // namespace

// id, name, num_exercises, modality and duration are read with required and have no fallback.
// link_to_image, area_of_body, equipment_needed, tags and description fall back to an empty string
// or list.
WorkoutTemplate WorkoutTemplate::fromJson(const json::ObjectReader &r) {
    WorkoutTemplate t;
    t.id = r.required<std::int64_t>("id");
    t.name = r.required<std::string>("name");
    t.numExercises = r.required<std::int64_t>("num_exercises");
    t.linkToImage = r.defaulted<std::string>("link_to_image", "");
    t.modality = r.required<std::string>("modality");
    t.duration = r.required<std::int64_t>("duration");
    t.areaOfBody = r.defaulted<std::string>("area_of_body", "");
    // Equipment is listed here by id only, unlike the Equipment objects of a generated exercise.
    t.equipmentNeeded = r.defaulted<std::vector<std::int64_t>>("equipment_needed", {});
    t.tags = r.defaulted<std::vector<std::string>>("tags", {});
    t.description = r.defaulted<std::string>("description", "");
    return t;
}

// Writes all ten fields, including defaulted ones that are empty, so the output carries every key
// fromJson reads.
json::Json WorkoutTemplate::toJson() const {
    return json::ObjectWriter()
        .add("id", id)
        .add("name", name)
        .add("num_exercises", numExercises)
        .add("link_to_image", linkToImage)
        .add("modality", modality)
        .add("duration", duration)
        .add("area_of_body", areaOfBody)
        .add("equipment_needed", equipmentNeeded)
        .add("tags", tags)
        .add("description", description)
        .take();
}

// Keep this field list in step with the defaulted operator== when adding a member, since equal
// values must hash alike.
std::size_t WorkoutTemplate::hash() const {
    return hashFields("WorkoutTemplate", id, name, numExercises, linkToImage, modality, duration, areaOfBody,
                      equipmentNeeded, tags, description);
}

// Labels use the member names, not the snake_case wire keys.
std::string WorkoutTemplate::toString() const {
    return TextForm("WorkoutTemplate")
        .field("id", id)
        .field("name", name)
        .field("numExercises", numExercises)
        .field("linkToImage", linkToImage)
        .field("modality", modality)
        .field("duration", duration)
        .field("areaOfBody", areaOfBody)
        .field("equipmentNeeded", equipmentNeeded)
        .field("tags", tags)
        .field("description", description)
        .str();
}

// Starts from a full copy, so members left unset in the patch keep their current values. With the
// default empty patch the result equals *this.
WorkoutCategory WorkoutCategory::copyWith(const Patch &p) const {
    WorkoutCategory c = *this;
    patch(c.name, p.name);
    patch(c.tags, p.tags);
    patch(c.workoutTemplates, p.workoutTemplates);
    return c;
}

// Only name is required. A category without a workout_templates key reads as an empty group.
WorkoutCategory WorkoutCategory::fromJson(const json::ObjectReader &r) {
    WorkoutCategory c;
    c.name = r.required<std::string>("name");
    c.tags = r.defaulted<std::vector<std::string>>("tags", {});
    c.workoutTemplates = r.defaulted<std::vector<WorkoutTemplate>>("workout_templates", {});
    return c;
}

json::Json WorkoutCategory::toJson() const {
    return json::ObjectWriter()
        .add("name", name)
        .add("tags", tags)
        .add("workout_templates", workoutTemplates)
        .take();
}

std::size_t WorkoutCategory::hash() const {
    return hashFields("WorkoutCategory", name, tags, workoutTemplates);
}

std::string WorkoutCategory::toString() const {
    return TextForm("WorkoutCategory")
        .field("name", name)
        .field("tags", tags)
        .field("workoutTemplates", workoutTemplates)
        .str();
}

// All three lists are required, and their keys are capitalised, unlike the snake_case keys of the
// other types here.
TemplateAttributes TemplateAttributes::fromJson(const json::ObjectReader &r) {
    TemplateAttributes a;
    a.modality = r.required<std::vector<std::string>>("Modality");
    a.duration = r.required<std::vector<std::int64_t>>("Duration");
    a.areaOfBody = r.required<std::vector<std::string>>("Area_of_body");
    return a;
}

// Writes the same capitalised keys back, so a read followed by a write keeps the wire form.
json::Json TemplateAttributes::toJson() const {
    return json::ObjectWriter()
        .add("Modality", modality)
        .add("Duration", duration)
        .add("Area_of_body", areaOfBody)
        .take();
}

std::size_t TemplateAttributes::hash() const {
    return hashFields("TemplateAttributes", modality, duration, areaOfBody);
}

std::string TemplateAttributes::toString() const {
    return TextForm("TemplateAttributes")
        .field("modality", modality)
        .field("duration", duration)
        .field("areaOfBody", areaOfBody)
        .str();
}

// Any of the five fields can be replaced, ids included. Marking an answer chosen is a patch with
// only selected set to true, which leaves id, questionId, description and value as they were.
QuestionAnswer QuestionAnswer::copyWith(const Patch &p) const {
    QuestionAnswer a = *this;
    patch(a.id, p.id);
    patch(a.questionId, p.questionId);
    patch(a.description, p.description);
    patch(a.value, p.value);
    patch(a.selected, p.selected);
    return a;
}

// questionId goes out as question_id; the other keys match the member names.
json::Json QuestionAnswer::toJson() const {
    return json::ObjectWriter()
        .add("id", id)
        .add("question_id", questionId)
        .add("description", description)
        .add("value", value)
        .add("selected", selected)
        .take();
}

std::size_t QuestionAnswer::hash() const {
    return hashFields("QuestionAnswer", id, questionId, description, value, selected);
}

std::string QuestionAnswer::toString() const {
    return TextForm("QuestionAnswer")
        .field("id", id)
        .field("questionId", questionId)
        .field("description", description)
        .field("value", value)
        .field("selected", selected)
        .str();
}

// Nothing here derives answersSelected from answers. A patch that changes which answers are
// selected leaves the selected text as it was, unless answersSelected is set in the same patch.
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

// Interface state such as expanded is written along with the question's content.
json::Json WorkoutQuestion::toJson() const {
    return json::ObjectWriter()
        .add("id", id)
        .add("question", question)
        .add("answers", answers)
        .add("expanded", expanded)
        .add("multiple_choice", multipleChoice)
        .add("type", type)
        .add("icon", icon)
        .add("answers_selected", answersSelected)
        .take();
}

// expanded and answersSelected take part as well, so two questions that differ only in whether
// they are expanded compare unequal.
std::size_t WorkoutQuestion::hash() const {
    return hashFields("WorkoutQuestion", id, question, answers, expanded, multipleChoice, type, icon,
                      answersSelected);
}

std::string WorkoutQuestion::toString() const {
    return TextForm("WorkoutQuestion")
        .field("id", id)
        .field("question", question)
        .field("answers", answers)
        .field("expanded", expanded)
        .field("multipleChoice", multipleChoice)
        .field("type", type)
        .field("icon", icon)
        .field("answersSelected", answersSelected)
        .str();
}

} // namespace voqa::workout
