/*
 * Converts the workout domain values to and from JSON objects and gives each a hash and a readable
 * text form. The values are equipment, exercise cues, exercise data, workout exercises, blocks,
 * template bodies and whole workouts. Nested values are read and written by type, so a Workout
 * holds its template body, whose blocks hold their exercises, each with its exercise data,
 * equipment and cues. JSON keys are snake_case, while the text forms use the member names.
 * WorkoutExercise alone also has copyWith, which returns a copy with only the given fields
 * replaced.
 */
#include "voqa_components/features/workout/domain/workout.h"

#include "platform/json/json_write.h"
#include "voqa_components/utils/text_utils.h"

#include <stdexcept>

namespace voqa::workout {

// Both fields are required; a missing or mistyped id or label fails the read through the reader.
Equipment Equipment::fromJson(const json::ObjectReader &r) {
    Equipment e;
    e.id = r.required<std::int64_t>("id");
    e.label = r.required<std::string>("label");
    return e;
}

json::Json Equipment::toJson() const {
    return json::ObjectWriter().add("id", id).add("label", label).take();
}

// The type name goes into the hash with the fields, so values of different types with equal fields
// are hashed apart.
std::size_t Equipment::hash() const {
    return hashFields("Equipment", id, label);
}

// The text form names the type and then each field under its member name, in declaration order.
std::string Equipment::toString() const {
    return TextForm("Equipment").field("id", id).field("label", label).str();
}

// Every field is required, including both timestamps read as DateTime.
ExerciseCue ExerciseCue::fromJson(const json::ObjectReader &r) {
    ExerciseCue c;
    c.id = r.required<std::int64_t>("id");
    c.exerciseId = r.required<std::int64_t>("exercise_id");
    c.label = r.required<std::string>("label");
    c.createdAt = r.required<DateTime>("created_at");
    c.updatedAt = r.required<DateTime>("updated_at");
    return c;
}

json::Json ExerciseCue::toJson() const {
    return json::ObjectWriter()
        .add("id", id)
        .add("exercise_id", exerciseId)
        .add("label", label)
        .add("created_at", createdAt)
        .add("updated_at", updatedAt)
        .take();
}

std::size_t ExerciseCue::hash() const {
    return hashFields("ExerciseCue", id, exerciseId, label, createdAt, updatedAt);
}

std::string ExerciseCue::toString() const {
    return TextForm("ExerciseCue")
        .field("id", id)
        .field("exerciseId", exerciseId)
        .field("label", label)
        .field("createdAt", createdAt)
        .field("updatedAt", updatedAt)
        .str();
}

// Returns the cue labels in the order of exerciseCues; no cues gives an empty list.
std::vector<std::string> ExerciseData::getExerciseCues() const {
    std::vector<std::string> labels;
    labels.reserve(exerciseCues.size());
    for (const ExerciseCue &cue : exerciseCues)
        labels.push_back(cue.label);
    return labels;
}

// Unlike the other types, every field here is defaulted. An empty object reads as id 0, empty
// texts, not bilateral, duration 0 and no tags, equipment or cues.
ExerciseData ExerciseData::fromJson(const json::ObjectReader &r) {
    ExerciseData d;
    d.id = r.defaulted<std::int64_t>("id", 0);
    d.name = r.defaulted<std::string>("name", "");
    d.isBilateral = r.defaulted<bool>("is_bilateral", false);
    d.tags = r.defaulted<std::vector<std::string>>("tags", {});
    d.recommendedDuration = r.defaulted<std::int64_t>("recommended_duration", 0);
    d.exerciseVideoUrl = r.defaulted<std::string>("exercise_video_url", "");
    d.exerciseImageUrl = r.defaulted<std::string>("exercise_image_url", "");
    // Equipment and cues are read as nested objects by their own fromJson.
    d.exerciseEquipment = r.defaulted<std::vector<Equipment>>("exercise_equipment", {});
    d.exerciseCues = r.defaulted<std::vector<ExerciseCue>>("exercise_cues", {});
    d.exerciseAudioCueUrl = r.defaulted<std::string>("exercise_audio_cue_url", "");
    d.exerciseAudioNameUrl = r.defaulted<std::string>("exercise_audio_name_url", "");
    return d;
}

// All fields are written back, defaulted ones included, so a value read from an empty object
// writes out every key.
json::Json ExerciseData::toJson() const {
    return json::ObjectWriter()
        .add("id", id)
        .add("name", name)
        .add("is_bilateral", isBilateral)
        .add("tags", tags)
        .add("recommended_duration", recommendedDuration)
        .add("exercise_video_url", exerciseVideoUrl)
        .add("exercise_image_url", exerciseImageUrl)
        .add("exercise_equipment", exerciseEquipment)
        .add("exercise_cues", exerciseCues)
        .add("exercise_audio_cue_url", exerciseAudioCueUrl)
        .add("exercise_audio_name_url", exerciseAudioNameUrl)
        .take();
}

// The hash covers every field, including the nested equipment and cue lists.
std::size_t ExerciseData::hash() const {
    return hashFields("ExerciseData", id, name, isBilateral, tags, recommendedDuration, exerciseVideoUrl,
                      exerciseImageUrl, exerciseEquipment, exerciseCues, exerciseAudioCueUrl,
                      exerciseAudioNameUrl);
}

std::string ExerciseData::toString() const {
    return TextForm("ExerciseData")
        .field("id", id)
        .field("name", name)
        .field("isBilateral", isBilateral)
        .field("tags", tags)
        .field("recommendedDuration", recommendedDuration)
        .field("exerciseVideoUrl", exerciseVideoUrl)
        .field("exerciseImageUrl", exerciseImageUrl)
        .field("exerciseEquipment", exerciseEquipment)
        .field("exerciseCues", exerciseCues)
        .field("exerciseAudioCueUrl", exerciseAudioCueUrl)
        .field("exerciseAudioNameUrl", exerciseAudioNameUrl)
        .str();
}

// The Patch holds one optional per field, and unset entries leave the copy's field as it was. For
// example, a patch with only sets = 4 returns the same exercise with 4 sets.
WorkoutExercise WorkoutExercise::copyWith(const Patch &p) const {
    WorkoutExercise e = *this;
    // The generic lambda applies to each field type alike: it tests the optional and copies the
    // value it holds.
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
    // blockName's patch value wraps an optional, so a set outer value replaces the field even when
    // it holds no name.
    patch(e.blockName, p.blockName); // an empty inner optional clears it
    return e;
}

// reps, rest, sets, duration and the two flags are required, and so is the nested exercise_data
// object.
WorkoutExercise WorkoutExercise::fromJson(const json::ObjectReader &r) {
    WorkoutExercise e;
    e.reps = r.required<std::int64_t>("reps");
    e.rest = r.required<std::int64_t>("rest");
    e.sets = r.required<std::int64_t>("sets");
    e.duration = r.required<std::int64_t>("duration");
    e.isAmrap = r.required<bool>("is_amrap");
    e.isTimed = r.required<bool>("is_timed");
    // A number or numeric text; anything else (null included) fails like a wrong type.
    const json::Json *exerciseId = r.find("exercise_id");
    // A missing key is reported as a wrong type with a null value, so it gives the same failure as
    // an explicit null.
    if (!exerciseId)
        r.failType("exercise_id", "int or numeric string", json::Json());
    try {
        // JsonStringToInt accepts a number or numeric text, so both 42 and "42" read as 42.
        e.exerciseId = JsonStringToInt::fromJson(*exerciseId);
    } catch (const std::invalid_argument &) {
        // Text that is not numeric ends up here and is reported with the value actually found.
        r.failType("exercise_id", "int or numeric string", *exerciseId);
    }
    e.exerciseType = r.required<std::string>("exercise_type");
    e.exerciseData = r.required<ExerciseData>("exercise_data");
    // block_name may be absent, which leaves blockName empty.
    e.blockName = r.optional<std::string>("block_name");
    return e;
}

// exercise_id is written back through JsonStringToInt, the counterpart of the read above.
json::Json WorkoutExercise::toJson() const {
    return json::ObjectWriter()
        .add("reps", reps)
        .add("rest", rest)
        .add("sets", sets)
        .add("duration", duration)
        .add("is_amrap", isAmrap)
        .add("is_timed", isTimed)
        .add("exercise_id", JsonStringToInt::toJson(exerciseId))
        .add("exercise_type", exerciseType)
        .add("exercise_data", exerciseData)
        .add("block_name", blockName)
        .take();
}

// The hash covers the nested exercise data and the optional block name.
std::size_t WorkoutExercise::hash() const {
    return hashFields("WorkoutExercise", reps, rest, sets, duration, isAmrap, isTimed, exerciseId,
                      exerciseType, exerciseData, blockName);
}

std::string WorkoutExercise::toString() const {
    return TextForm("WorkoutExercise")
        .field("reps", reps)
        .field("rest", rest)
        .field("sets", sets)
        .field("duration", duration)
        .field("isAmrap", isAmrap)
        .field("isTimed", isTimed)
        .field("exerciseId", exerciseId)
        .field("exerciseType", exerciseType)
        .field("exerciseData", exerciseData)
        .field("blockName", blockName)
        .str();
}

// The block's exercises sit under the key "exercises" and may be absent, which reads as no
// exercises. block_name and number_of_repetitions are required, while block_description defaults
// to empty.
WorkoutBlock WorkoutBlock::fromJson(const json::ObjectReader &r) {
    WorkoutBlock b;
    b.workoutExercises = r.defaulted<std::vector<WorkoutExercise>>("exercises", {});
    b.blockName = r.required<std::string>("block_name");
    b.numberOfRepetitions = r.required<std::int64_t>("number_of_repetitions");
    b.blockDescription = r.defaulted<std::string>("block_description", "");
    return b;
}

// Writes the exercises under the same "exercises" key that fromJson reads.
json::Json WorkoutBlock::toJson() const {
    return json::ObjectWriter()
        .add("exercises", workoutExercises)
        .add("block_name", blockName)
        .add("number_of_repetitions", numberOfRepetitions)
        .add("block_description", blockDescription)
        .take();
}

std::size_t WorkoutBlock::hash() const {
    return hashFields("WorkoutBlock", workoutExercises, blockName, numberOfRepetitions, blockDescription);
}

std::string WorkoutBlock::toString() const {
    return TextForm("WorkoutBlock")
        .field("workoutExercises", workoutExercises)
        .field("blockName", blockName)
        .field("numberOfRepetitions", numberOfRepetitions)
        .field("blockDescription", blockDescription)
        .str();
}

// All fields are required except required_equipment_labels, which defaults to empty.
// workout_blocks must be present, even as an empty list.
WorkoutTemplateBody WorkoutTemplateBody::fromJson(const json::ObjectReader &r) {
    WorkoutTemplateBody b;
    b.workoutName = r.required<std::string>("workout_name");
    b.workoutBlocks = r.required<std::vector<WorkoutBlock>>("workout_blocks");
    b.workoutDuration = r.required<std::int64_t>("workout_duration");
    b.workoutModality = r.required<std::string>("workout_modality");
    b.workoutDescription = r.required<std::string>("workout_description");
    b.workoutAreaOfBody = r.required<std::string>("workout_area_of_body");
    b.requiredEquipmentLabels = r.defaulted<std::vector<std::string>>("required_equipment_labels", {});
    return b;
}

json::Json WorkoutTemplateBody::toJson() const {
    return json::ObjectWriter()
        .add("workout_name", workoutName)
        .add("workout_blocks", workoutBlocks)
        .add("workout_duration", workoutDuration)
        .add("workout_modality", workoutModality)
        .add("workout_description", workoutDescription)
        .add("workout_area_of_body", workoutAreaOfBody)
        .add("required_equipment_labels", requiredEquipmentLabels)
        .take();
}

// The hash covers the nested blocks, so a change deep in any block's exercise changes it.
std::size_t WorkoutTemplateBody::hash() const {
    return hashFields("WorkoutTemplateBody", workoutName, workoutBlocks, workoutDuration, workoutModality,
                      workoutDescription, workoutAreaOfBody, requiredEquipmentLabels);
}

std::string WorkoutTemplateBody::toString() const {
    return TextForm("WorkoutTemplateBody")
        .field("workoutName", workoutName)
        .field("workoutBlocks", workoutBlocks)
        .field("workoutDuration", workoutDuration)
        .field("workoutModality", workoutModality)
        .field("workoutDescription", workoutDescription)
        .field("workoutAreaOfBody", workoutAreaOfBody)
        .field("requiredEquipmentLabels", requiredEquipmentLabels)
        .str();
}

// Every field is required, and the template body is read as a nested object with its own rules.
Workout Workout::fromJson(const json::ObjectReader &r) {
    Workout w;
    w.id = r.required<std::int64_t>("id");
    w.workoutTemplateBody = r.required<WorkoutTemplateBody>("workout_template_body");
    w.partnerId = r.required<std::int64_t>("partner_id");
    w.createdAt = r.required<DateTime>("created_at");
    w.updatedAt = r.required<DateTime>("updated_at");
    return w;
}

// The template body is written as a nested object under workout_template_body.
json::Json Workout::toJson() const {
    return json::ObjectWriter()
        .add("id", id)
        .add("workout_template_body", workoutTemplateBody)
        .add("partner_id", partnerId)
        .add("created_at", createdAt)
        .add("updated_at", updatedAt)
        .take();
}

std::size_t Workout::hash() const {
    return hashFields("Workout", id, workoutTemplateBody, partnerId, createdAt, updatedAt);
}

// The text form nests the template body's own text form under workoutTemplateBody.
std::string Workout::toString() const {
    return TextForm("Workout")
        .field("id", id)
        .field("workoutTemplateBody", workoutTemplateBody)
        .field("partnerId", partnerId)
        .field("createdAt", createdAt)
        .field("updatedAt", updatedAt)
        .str();
}

} // namespace voqa::workout
