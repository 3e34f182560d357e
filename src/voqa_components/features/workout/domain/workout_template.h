#pragma once

// Sessions the user can pick or build: catalogue templates, host-defined categories of them, the
// builder's option lists, and the builder's questions and answers.

#include "platform/json/json_read.h"
#include "platform/json/value_helpers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa::workout {

using voqa::operator<<;

// A pregenerated session of the catalogue.
struct WorkoutTemplate {
    std::int64_t id = 0;
    std::string name;
    std::int64_t numExercises = 0;
    std::string linkToImage;
    std::string modality;
    std::int64_t duration = 0; // minutes
    std::string areaOfBody;
    std::vector<std::int64_t> equipmentNeeded; // equipment ids
    std::vector<std::string> tags;
    std::string description;

    static WorkoutTemplate fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const WorkoutTemplate &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// A named group of templates; the host sends the categories, the catalogue fills them.
struct WorkoutCategory {
    std::string name;
    std::vector<std::string> tags;
    std::vector<WorkoutTemplate> workoutTemplates;

    struct Patch {
        std::optional<std::string> name;
        std::optional<std::vector<std::string>> tags;
        std::optional<std::vector<WorkoutTemplate>> workoutTemplates;
    };
    WorkoutCategory copyWith(const Patch &patch = {}) const;

    static WorkoutCategory fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const WorkoutCategory &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// The session builder's option lists; the wire keys are capitalised.
struct TemplateAttributes {
    std::vector<std::string> modality;   // "Modality"
    std::vector<std::int64_t> duration;  // "Duration", minutes
    std::vector<std::string> areaOfBody; // "Area_of_body"

    static TemplateAttributes fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const TemplateAttributes &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// One answer option of a builder question.
struct QuestionAnswer {
    std::int64_t id = 0;
    std::int64_t questionId = 0;
    std::string description;
    std::string value;
    bool selected = false;

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<std::int64_t> questionId;
        std::optional<std::string> description;
        std::optional<std::string> value;
        std::optional<bool> selected;
    };
    QuestionAnswer copyWith(const Patch &patch = {}) const;

    json::Json toJson() const;
    bool operator==(const QuestionAnswer &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// One question of the session builder.
struct WorkoutQuestion {
    std::int64_t id = 0;
    std::string question;
    std::vector<QuestionAnswer> answers;
    bool expanded = false;
    bool multipleChoice = false;
    std::string type;
    std::string icon;
    std::string answersSelected; // descriptions of the selected answers, one per line

    struct Patch {
        std::optional<std::int64_t> id;
        std::optional<std::string> question;
        std::optional<std::vector<QuestionAnswer>> answers;
        std::optional<bool> expanded;
        std::optional<bool> multipleChoice;
        std::optional<std::string> type;
        std::optional<std::string> icon;
        std::optional<std::string> answersSelected;
    };
    WorkoutQuestion copyWith(const Patch &patch = {}) const;

    json::Json toJson() const;
    bool operator==(const WorkoutQuestion &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

} // namespace voqa::workout
