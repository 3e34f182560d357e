#pragma once

// The entries of the assessment list page and how they are built from the backend's data.

#include "platform/json/value_model.h"
#include "voqa_api/models/assessment.h"
#include "voqa_api/models/assessments_dimensions.h"
#include "voqa_api/models/user_assessment_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa {

// One entry of the list: a series (seriesId set) or a single assessment (assessmentId set).
struct AssessmentInfo {
    std::int64_t id = 0;
    std::string name;
    std::int64_t order = 0;
    std::string description;
    std::string thumbnailUrl;
    bool completed = false;
    std::optional<std::int64_t> seriesId;
    std::optional<std::int64_t> assessmentId;
    std::vector<api::Assessment> assessments; // a series' members; not part of equality or hash

    static AssessmentInfo fromSeries(const api::AssessmentSerie &series,
                                     std::vector<api::Assessment> members);
    static AssessmentInfo fromAssessment(const api::Assessment &assessment);

    bool isSeries() const { return seriesId.has_value(); }
    bool isSingleAssessment() const { return assessmentId.has_value(); }

    static constexpr std::string_view typeName = "AssessmentInfo";
    static constexpr auto fields() {
        using T = AssessmentInfo;
        return std::tuple{json::localField("id", &T::id),
                          json::localField("name", &T::name),
                          json::localField("order", &T::order),
                          json::localField("description", &T::description),
                          json::localField("thumbnailUrl", &T::thumbnailUrl),
                          json::localField("completed", &T::completed),
                          json::localField("seriesId", &T::seriesId),
                          json::localField("assessmentId", &T::assessmentId),
                          json::localField("assessments", &T::assessments)};
    }
    bool operator==(const AssessmentInfo &other) const;
    std::size_t hash() const;
    std::string toString() const { return json::modelText(*this); }
};

// A category of the list (the backend's category model has the same name in voqa::api).
struct AssessmentCategory {
    std::int64_t id = 0;
    std::string name;
    std::int64_t order = 0;
    std::vector<AssessmentInfo> assessmentInfos{};

    static constexpr std::string_view typeName = "AssessmentCategory";
    static constexpr auto fields() {
        using T = AssessmentCategory;
        return std::tuple{json::localField("id", &T::id), json::localField("name", &T::name),
                          json::localField("order", &T::order),
                          json::localField("assessmentInfos", &T::assessmentInfos)};
    }
    bool operator==(const AssessmentCategory &) const = default;
    std::size_t hash() const { return json::hashModel(*this); }
    std::string toString() const { return json::modelText(*this); }
};

using voqa::operator<<;

// The assessments in order, each copied with `completed` true exactly when some value names its id.
std::vector<api::Assessment> markCompleted(std::vector<api::Assessment> assessments,
                                           const std::vector<api::UserAssessmentValue> &values);

// The list page's categories, in server order:
// - no categories: one category (0, "", 0) with every assessment as a single entry;
// - a category with series: one entry per series, its members the assessments of that series id;
// - a category without series: every assessment that has a thumbnail, as a single entry.
// Runs in time linear in the assessments plus the entries built.
std::vector<AssessmentCategory>
groupAssessmentCategories(const std::vector<api::Assessment> &assessments,
                          const std::vector<api::AssessmentCategory> &categories);

} // namespace voqa
