/*
 * Models a generated workout as nested aggregates. A Workout holds a WorkoutTemplateBody, whose
 * blocks hold WorkoutExercises, each with the ExerciseData it performs, which in turn lists
 * Equipment and ExerciseCues. Each struct declares its JSON shape in a constexpr fields() tuple,
 * one entry per member giving the model name, the wire key and the member pointer, and expands
 * VOQA_MODEL_MEMBERS with its own name. The field helper an entry uses (requiredField,
 * defaultedField, optionalField or convertedField) is the only choice made per field.
 */
#pragma once

// A generated guided workout as the backend sends it. Values are read strictly (nothing converted, one bad
// element fails the whole read) and written back with their keys in field order.

#include "platform/json/date_time.h"
#include "platform/json/value_model.h"
#include "workout_repository/json_string_to_int.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa::workout {

using voqa::operator<<;

// The id and label of one piece of equipment an exercise uses; both entries are requiredField.
struct Equipment {
    std::int64_t id = 0;
    std::string label;

    static constexpr std::string_view typeName = "Equipment";
    // The first string of each entry is the model name and the second the wire key; here they
    // coincide, while elsewhere they differ, as exerciseId and exercise_id do.
    static constexpr auto fields() {
        using T = Equipment;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("label", "label", &T::label)};
    }
    VOQA_MODEL_MEMBERS(Equipment)
};

// A coaching cue of a workout exercise (the prescription API has a cue type of its own).
struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    std::string label;
    // DateTime::utc(1970) is only the value of a default-constructed cue; Workout starts its
    // timestamps at the same value.
    DateTime createdAt = DateTime::utc(1970);
    DateTime updatedAt = DateTime::utc(1970);

    static constexpr std::string_view typeName = "ExerciseCue";
    static constexpr auto fields() {
        using T = ExerciseCue;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("exerciseId", "exercise_id", &T::exerciseId),
                          json::requiredField("label", "label", &T::label),
                          json::requiredField("createdAt", "created_at", &T::createdAt),
                          json::requiredField("updatedAt", "updated_at", &T::updatedAt)};
    }
    VOQA_MODEL_MEMBERS(ExerciseCue)
};

// The movement of a slot. Every field has a default, so {} is a valid value.
struct ExerciseData {
    std::int64_t id = 0;
    std::string name;
    bool isBilateral = false;
    std::vector<std::string> tags;
    std::int64_t recommendedDuration = 0;
    std::string exerciseVideoUrl;
    std::string exerciseImageUrl;
    std::vector<Equipment> exerciseEquipment;
    // Kept as full cue records; getExerciseCues reduces them to their labels in this order.
    std::vector<ExerciseCue> exerciseCues;
    std::string exerciseAudioCueUrl;  // the form tip
    std::string exerciseAudioNameUrl; // the spoken name

    // The cue labels in cue order.
    std::vector<std::string> getExerciseCues() const;

    static constexpr std::string_view typeName = "ExerciseData";
    static constexpr auto fields() {
        using T = ExerciseData;
        // Every entry here is a defaultedField, unlike in the other structs; switching one to
        // requiredField would mean {} is no longer a valid value.
        return std::tuple{
            json::defaultedField("id", "id", &T::id),
            json::defaultedField("name", "name", &T::name),
            json::defaultedField("isBilateral", "is_bilateral", &T::isBilateral),
            json::defaultedField("tags", "tags", &T::tags),
            json::defaultedField("recommendedDuration", "recommended_duration", &T::recommendedDuration),
            json::defaultedField("exerciseVideoUrl", "exercise_video_url", &T::exerciseVideoUrl),
            json::defaultedField("exerciseImageUrl", "exercise_image_url", &T::exerciseImageUrl),
            json::defaultedField("exerciseEquipment", "exercise_equipment", &T::exerciseEquipment),
            json::defaultedField("exerciseCues", "exercise_cues", &T::exerciseCues),
            json::defaultedField("exerciseAudioCueUrl", "exercise_audio_cue_url", &T::exerciseAudioCueUrl),
            json::defaultedField("exerciseAudioNameUrl", "exercise_audio_name_url",
                                 &T::exerciseAudioNameUrl)};
    }
    VOQA_MODEL_MEMBERS(ExerciseData)
};

// One slot of a block: the movement in exerciseData plus its prescription of reps, sets, rest and
// duration.
struct WorkoutExercise {
    std::int64_t reps = 0;
    std::int64_t rest = 0;
    std::int64_t sets = 0;
    std::int64_t duration = 0; // seconds
    bool isAmrap = false;
    bool isTimed = false;
    std::int64_t exerciseId = 0; // a number or numeric text on the wire; written as text
    std::string exerciseType;
    ExerciseData exerciseData;
    // The only std::optional member of the models, read through optionalField; WorkoutBlock's own
    // blockName is a plain string.
    std::optional<std::string> blockName;

    // Each member given replaces its field. `blockName` set to an empty optional clears the block name;
    // left unset, the block name is kept.
    struct Patch {
        std::optional<std::int64_t> reps{};
        std::optional<std::int64_t> rest{};
        std::optional<std::int64_t> sets{};
        std::optional<std::int64_t> duration{};
        std::optional<bool> isAmrap{};
        std::optional<bool> isTimed{};
        std::optional<std::int64_t> exerciseId{};
        std::optional<std::string> exerciseType{};
        std::optional<ExerciseData> exerciseData{};
        // Assigning std::nullopt here empties the outer optional and so keeps the name; to clear
        // it, assign std::optional<std::string>{}, and to set it,
        // std::optional<std::string>{"Warm-up"}.
        std::optional<std::optional<std::string>> blockName{};
    };
    WorkoutExercise copyWith(const Patch &patch) const;
    // An equal copy (a default argument cannot build a Patch inside its class).
    WorkoutExercise copyWith() const { return *this; }

    static constexpr std::string_view typeName = "WorkoutExercise";
    static constexpr auto fields() {
        using T = WorkoutExercise;
        // exerciseId is the only convertedField: through JsonStringToInt, 12 and "12" both read as
        // 12, "abc" reads as 0, and the value is written back as the text "12".
        return std::tuple{json::requiredField("reps", "reps", &T::reps),
                          json::requiredField("rest", "rest", &T::rest),
                          json::requiredField("sets", "sets", &T::sets),
                          json::requiredField("duration", "duration", &T::duration),
                          json::requiredField("isAmrap", "is_amrap", &T::isAmrap),
                          json::requiredField("isTimed", "is_timed", &T::isTimed),
                          json::convertedField<JsonStringToInt>("exerciseId", "exercise_id", &T::exerciseId),
                          json::requiredField("exerciseType", "exercise_type", &T::exerciseType),
                          json::requiredField("exerciseData", "exercise_data", &T::exerciseData),
                          json::optionalField("blockName", "block_name", &T::blockName)};
    }
    VOQA_MODEL_MEMBERS(WorkoutExercise)
};

// A named group of workout exercises with a repetition count and a description.
struct WorkoutBlock {
    std::vector<WorkoutExercise> workoutExercises; // "exercises" on the wire
    std::string blockName;
    std::int64_t numberOfRepetitions = 0;
    std::string blockDescription;

    static constexpr std::string_view typeName = "WorkoutBlock";
    static constexpr auto fields() {
        using T = WorkoutBlock;
        return std::tuple{
            json::defaultedField("workoutExercises", "exercises", &T::workoutExercises),
            json::requiredField("blockName", "block_name", &T::blockName),
            json::requiredField("numberOfRepetitions", "number_of_repetitions", &T::numberOfRepetitions),
            json::defaultedField("blockDescription", "block_description", &T::blockDescription)};
    }
    VOQA_MODEL_MEMBERS(WorkoutBlock)
};

// The workout itself, apart from the record data (id, partner id, timestamps) that Workout adds
// around it.
struct WorkoutTemplateBody {
    std::string workoutName;
    std::vector<WorkoutBlock> workoutBlocks;
    // Minutes here, but seconds in WorkoutExercise::duration: a 30-minute workout is 1800 of those
    // seconds, so convert before comparing or summing.
    std::int64_t workoutDuration = 0; // minutes
    std::string workoutModality;
    std::string workoutDescription;
    std::string workoutAreaOfBody;
    // Plain labels rather than Equipment records; this is the only defaultedField of the struct,
    // and the rest are requiredField.
    std::vector<std::string> requiredEquipmentLabels;

    static constexpr std::string_view typeName = "WorkoutTemplateBody";
    static constexpr auto fields() {
        using T = WorkoutTemplateBody;
        return std::tuple{
            json::requiredField("workoutName", "workout_name", &T::workoutName),
            json::requiredField("workoutBlocks", "workout_blocks", &T::workoutBlocks),
            json::requiredField("workoutDuration", "workout_duration", &T::workoutDuration),
            json::requiredField("workoutModality", "workout_modality", &T::workoutModality),
            json::requiredField("workoutDescription", "workout_description", &T::workoutDescription),
            json::requiredField("workoutAreaOfBody", "workout_area_of_body", &T::workoutAreaOfBody),
            json::defaultedField("requiredEquipmentLabels", "required_equipment_labels",
                                 &T::requiredEquipmentLabels)};
    }
    VOQA_MODEL_MEMBERS(WorkoutTemplateBody)
};

// The top-level record: the template body plus the id, partner id, and creation and update times,
// all of them requiredField.
struct Workout {
    std::int64_t id = 0;
    WorkoutTemplateBody workoutTemplateBody;
    std::int64_t partnerId = 0;
    DateTime createdAt = DateTime::utc(1970);
    DateTime updatedAt = DateTime::utc(1970);

    static constexpr std::string_view typeName = "Workout";
    static constexpr auto fields() {
        using T = Workout;
        return std::tuple{
            json::requiredField("id", "id", &T::id),
            json::requiredField("workoutTemplateBody", "workout_template_body", &T::workoutTemplateBody),
            json::requiredField("partnerId", "partner_id", &T::partnerId),
            json::requiredField("createdAt", "created_at", &T::createdAt),
            json::requiredField("updatedAt", "updated_at", &T::updatedAt)};
    }
    VOQA_MODEL_MEMBERS(Workout)
};

} // namespace voqa::workout
