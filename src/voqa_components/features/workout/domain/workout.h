#pragma once

// A generated guided workout as the backend sends it. Values are read strictly (nothing converted, one bad
// element fails the whole read) and written back with their keys in field order.

#include "platform/json/date_time.h"
#include "platform/json/json_read.h"
#include "platform/json/value_helpers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa::workout {

using voqa::operator<<;

struct Equipment {
    std::int64_t id = 0;
    std::string label;

    static Equipment fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const Equipment &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// A coaching cue of a workout exercise (the prescription API has a cue type of its own).
struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    std::string label;
    DateTime createdAt = DateTime::utc(1970);
    DateTime updatedAt = DateTime::utc(1970);

    static ExerciseCue fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const ExerciseCue &) const = default;
    std::size_t hash() const;
    std::string toString() const;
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
    std::vector<ExerciseCue> exerciseCues;
    std::string exerciseAudioCueUrl;  // the form tip
    std::string exerciseAudioNameUrl; // the spoken name

    // The cue labels in cue order.
    std::vector<std::string> getExerciseCues() const;

    static ExerciseData fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const ExerciseData &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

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
    std::optional<std::string> blockName;

    // Each member given replaces its field. `blockName` set to an empty optional clears the block name;
    // left unset, the block name is kept.
    struct Patch {
        std::optional<std::int64_t> reps;
        std::optional<std::int64_t> rest;
        std::optional<std::int64_t> sets;
        std::optional<std::int64_t> duration;
        std::optional<bool> isAmrap;
        std::optional<bool> isTimed;
        std::optional<std::int64_t> exerciseId;
        std::optional<std::string> exerciseType;
        std::optional<ExerciseData> exerciseData;
        std::optional<std::optional<std::string>> blockName;
    };
    WorkoutExercise copyWith(const Patch &patch = {}) const;

    static WorkoutExercise fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const WorkoutExercise &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

struct WorkoutBlock {
    std::vector<WorkoutExercise> workoutExercises; // "exercises" on the wire
    std::string blockName;
    std::int64_t numberOfRepetitions = 0;
    std::string blockDescription;

    static WorkoutBlock fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const WorkoutBlock &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

struct WorkoutTemplateBody {
    std::string workoutName;
    std::vector<WorkoutBlock> workoutBlocks;
    std::int64_t workoutDuration = 0; // minutes
    std::string workoutModality;
    std::string workoutDescription;
    std::string workoutAreaOfBody;
    std::vector<std::string> requiredEquipmentLabels;

    static WorkoutTemplateBody fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const WorkoutTemplateBody &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

struct Workout {
    std::int64_t id = 0;
    WorkoutTemplateBody workoutTemplateBody;
    std::int64_t partnerId = 0;
    DateTime createdAt = DateTime::utc(1970);
    DateTime updatedAt = DateTime::utc(1970);

    static Workout fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const Workout &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

} // namespace voqa::workout
