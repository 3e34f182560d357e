#pragma once

// Sessions the user can pick or build: catalogue templates, host-defined categories of them, the
// builder's option lists, and the builder's questions and answers.

#include "platform/json/value_model.h"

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

    static constexpr std::string_view typeName = "WorkoutTemplate";
    static constexpr auto fields() {
        using T = WorkoutTemplate;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("name", "name", &T::name),
                          json::requiredField("numExercises", "num_exercises", &T::numExercises),
                          json::defaultedField("linkToImage", "link_to_image", &T::linkToImage),
                          json::requiredField("modality", "modality", &T::modality),
                          json::requiredField("duration", "duration", &T::duration),
                          json::defaultedField("areaOfBody", "area_of_body", &T::areaOfBody),
                          json::defaultedField("equipmentNeeded", "equipment_needed", &T::equipmentNeeded),
                          json::defaultedField("tags", "tags", &T::tags),
                          json::defaultedField("description", "description", &T::description)};
    }
    VOQA_MODEL_MEMBERS(WorkoutTemplate)
};

// A named group of templates; the host sends the categories, the catalogue fills them.
struct WorkoutCategory {
    std::string name;
    std::vector<std::string> tags;
    std::vector<WorkoutTemplate> workoutTemplates;

    struct Patch {
        std::optional<std::string> name{};
        std::optional<std::vector<std::string>> tags{};
        std::optional<std::vector<WorkoutTemplate>> workoutTemplates{};
    };
    WorkoutCategory copyWith(const Patch &patch) const;
    // An equal copy (a default argument cannot build a Patch inside its class).
    WorkoutCategory copyWith() const { return *this; }

    static constexpr std::string_view typeName = "WorkoutCategory";
    static constexpr auto fields() {
        using T = WorkoutCategory;
        return std::tuple{
            json::requiredField("name", "name", &T::name), json::defaultedField("tags", "tags", &T::tags),
            json::defaultedField("workoutTemplates", "workout_templates", &T::workoutTemplates)};
    }
    VOQA_MODEL_MEMBERS(WorkoutCategory)
};

// The session builder's option lists; the wire keys are capitalised.
struct TemplateAttributes {
    std::vector<std::string> modality;   // "Modality"
    std::vector<std::int64_t> duration;  // "Duration", minutes
    std::vector<std::string> areaOfBody; // "Area_of_body"

    static constexpr std::string_view typeName = "TemplateAttributes";
    static constexpr auto fields() {
        using T = TemplateAttributes;
        return std::tuple{json::requiredField("modality", "Modality", &T::modality),
                          json::requiredField("duration", "Duration", &T::duration),
                          json::requiredField("areaOfBody", "Area_of_body", &T::areaOfBody)};
    }
    VOQA_MODEL_MEMBERS(TemplateAttributes)
};

// One answer option of a builder question.
struct QuestionAnswer {
    std::int64_t id = 0;
    std::int64_t questionId = 0;
    std::string description;
    std::string value;
    bool selected = false;

    struct Patch {
        std::optional<std::int64_t> id{};
        std::optional<std::int64_t> questionId{};
        std::optional<std::string> description{};
        std::optional<std::string> value{};
        std::optional<bool> selected{};
    };
    QuestionAnswer copyWith(const Patch &patch) const;
    // An equal copy (a default argument cannot build a Patch inside its class).
    QuestionAnswer copyWith() const { return *this; }

    static constexpr std::string_view typeName = "QuestionAnswer";
    static constexpr auto fields() {
        using T = QuestionAnswer;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("questionId", "question_id", &T::questionId),
                          json::requiredField("description", "description", &T::description),
                          json::requiredField("value", "value", &T::value),
                          json::requiredField("selected", "selected", &T::selected)};
    }
    VOQA_WRITTEN_MODEL_MEMBERS(QuestionAnswer)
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
        std::optional<std::int64_t> id{};
        std::optional<std::string> question{};
        std::optional<std::vector<QuestionAnswer>> answers{};
        std::optional<bool> expanded{};
        std::optional<bool> multipleChoice{};
        std::optional<std::string> type{};
        std::optional<std::string> icon{};
        std::optional<std::string> answersSelected{};
    };
    WorkoutQuestion copyWith(const Patch &patch) const;
    // An equal copy (a default argument cannot build a Patch inside its class).
    WorkoutQuestion copyWith() const { return *this; }

    static constexpr std::string_view typeName = "WorkoutQuestion";
    static constexpr auto fields() {
        using T = WorkoutQuestion;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("question", "question", &T::question),
                          json::requiredField("answers", "answers", &T::answers),
                          json::requiredField("expanded", "expanded", &T::expanded),
                          json::requiredField("multipleChoice", "multiple_choice", &T::multipleChoice),
                          json::requiredField("type", "type", &T::type),
                          json::requiredField("icon", "icon", &T::icon),
                          json::requiredField("answersSelected", "answers_selected", &T::answersSelected)};
    }
    VOQA_WRITTEN_MODEL_MEMBERS(WorkoutQuestion)
};

} // namespace voqa::workout
