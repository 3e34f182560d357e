#include "voqa_api/models/assessment.h"

namespace voqa::api {

namespace {
constexpr json::EnumEntry<AssessmentType> kAssessmentTypes[] = {
    {AssessmentType::dropdown, "Drop-down", "dropdown"},
    {AssessmentType::videoSlider, "Video-Slider", "videoSlider"},
    {AssessmentType::multipleChoice, "Multiple Choice", "multipleChoice"},
    {AssessmentType::discreteSlider, "Discrete slider", "discreteSlider"},
};
constexpr json::EnumTable<AssessmentType> kAssessmentTypeTable{"AssessmentType", kAssessmentTypes};
} // namespace

const json::EnumTable<AssessmentType> &voqaEnumTable(AssessmentType) {
    return kAssessmentTypeTable;
}

Assessment Assessment::copyWith(std::optional<bool> newCompleted) const {
    Assessment copy = *this;
    if (newCompleted)
        copy.completed = *newCompleted;
    return copy;
}

} // namespace voqa::api
