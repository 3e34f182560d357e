#pragma once

#include "voqa_api/models/model_members.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa::api {

using voqa::operator<<;

// Picks the answer widget of an assessment.
enum class AssessmentType { dropdown, videoSlider, multipleChoice, discreteSlider };

const json::EnumTable<AssessmentType> &voqaEnumTable(AssessmentType);

// One answer option of an assessment.
struct AvailableAssessmentValue {
    std::int64_t id = 0;
    std::string description;
    std::int64_t assessmentId = 0;
    std::string value; // the answer stored when this option is chosen
    std::string assessmentValueImage;

    static constexpr std::string_view typeName = "AvailableAssessmentValue";
    static constexpr auto fields() {
        using T = AvailableAssessmentValue;
        return std::tuple{
            json::requiredField("id", "id", &T::id),
            json::requiredField("description", "description", &T::description),
            json::requiredField("assessmentId", "assessment_id", &T::assessmentId),
            json::requiredField("value", "value", &T::value),
            json::defaultedField("assessmentValueImage", "assessment_value_image", &T::assessmentValueImage)};
    }
    VOQA_MODEL_MEMBERS(AvailableAssessmentValue)
};

struct Assessment {
    std::int64_t id = 0;
    std::int64_t partnerId = 0;
    std::string label;
    std::string assessmentThumbnail;
    std::string assessmentVideo;
    AssessmentType assessmentType = AssessmentType::dropdown;
    std::optional<std::int64_t> assessmentSeriesId;
    std::optional<std::int64_t> assessmentCategoryId;
    std::vector<std::string> cues;
    std::string description;
    std::vector<AvailableAssessmentValue> availableAssessmentValues;
    bool isBilateral = false;
    bool completed = false; // not on the wire; set from the user's submitted values
    std::string assessmentQuestion;
    std::string answeringDirections;
    std::int64_t subAssessmentOrder = 0;
    std::optional<std::int64_t> primaryAssessmentId;

    static constexpr std::string_view typeName = "Assessment";
    static constexpr auto fields() {
        using T = Assessment;
        return std::tuple{
            json::requiredField("id", "id", &T::id),
            json::requiredField("partnerId", "partner_id", &T::partnerId),
            json::requiredField("label", "label", &T::label),
            json::defaultedField("assessmentThumbnail", "assessment_thumbnail", &T::assessmentThumbnail),
            json::defaultedField("assessmentVideo", "assessment_video", &T::assessmentVideo),
            json::requiredField("assessmentType", "assessment_type", &T::assessmentType),
            json::optionalField("assessmentSeriesId", "assessment_series_id", &T::assessmentSeriesId),
            json::optionalField("assessmentCategoryId", "assessment_category_id", &T::assessmentCategoryId),
            json::requiredField("cues", "cues", &T::cues),
            json::requiredField("description", "description", &T::description),
            json::requiredField("availableAssessmentValues", "available_assessment_values",
                                &T::availableAssessmentValues),
            json::requiredField("isBilateral", "is_bilateral", &T::isBilateral),
            json::localField("completed", &T::completed),
            json::defaultedField("assessmentQuestion", "assessment_question", &T::assessmentQuestion),
            json::defaultedField("answeringDirections", "answering_directions", &T::answeringDirections),
            json::defaultedField("subAssessmentOrder", "sub_assessment_order", &T::subAssessmentOrder),
            json::optionalField("primaryAssessmentId", "primary_assessment_id", &T::primaryAssessmentId)};
    }
    // toJson leaves `completed` out.
    VOQA_MODEL_MEMBERS(Assessment)

    Assessment copyWith(std::optional<bool> completed = std::nullopt) const;
};

} // namespace voqa::api
