#pragma once

#include "voqa_api/models/model_members.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voqa::api {

using voqa::operator<<;

// A series: assessments answered one after another.
struct AssessmentSerie {
    std::int64_t id = 0;
    std::string name;
    std::int64_t order = 0;
    std::string description;
    std::string thumbnailUrl;

    static constexpr std::string_view typeName = "AssessmentSerie";
    static constexpr auto fields() {
        using T = AssessmentSerie;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("name", "name", &T::name),
                          json::defaultedField("order", "order", &T::order),
                          json::requiredField("description", "description", &T::description),
                          json::requiredField("thumbnailUrl", "thumbnail_url", &T::thumbnailUrl)};
    }
    VOQA_MODEL_MEMBERS(AssessmentSerie)
};

// A category as the backend sends it (the assessments repository has a list entry class of the same name).
struct AssessmentCategory {
    std::int64_t id = 0;
    std::string name;
    std::int64_t order = 0;
    std::vector<AssessmentSerie> assessmentSeries;

    static constexpr std::string_view typeName = "AssessmentCategory";
    static constexpr auto fields() {
        using T = AssessmentCategory;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("name", "name", &T::name),
                          json::defaultedField("order", "order", &T::order),
                          json::requiredField("assessmentSeries", "assessment_series", &T::assessmentSeries)};
    }
    VOQA_MODEL_MEMBERS(AssessmentCategory)
};

struct AssessmentsDimensions {
    std::vector<AssessmentSerie> assessmentSeries;
    std::vector<AssessmentCategory> assessmentCategories;

    static constexpr std::string_view typeName = "AssessmentsDimensions";
    static constexpr auto fields() {
        using T = AssessmentsDimensions;
        return std::tuple{
            json::requiredField("assessmentSeries", "assessment_series", &T::assessmentSeries),
            json::requiredField("assessmentCategories", "assessment_categories", &T::assessmentCategories)};
    }
    VOQA_MODEL_MEMBERS(AssessmentsDimensions)
};

} // namespace voqa::api
