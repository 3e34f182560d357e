#include "assessments_repository/assessment_list.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace voqa {

AssessmentInfo AssessmentInfo::fromSeries(const api::AssessmentSerie &series,
                                          std::vector<api::Assessment> members) {
    AssessmentInfo info;
    info.id = series.id;
    info.name = series.name;
    info.order = series.order;
    info.description = series.description;
    info.thumbnailUrl = series.thumbnailUrl;
    info.completed = std::any_of(members.begin(), members.end(), [](const auto &a) { return a.completed; });
    info.seriesId = series.id;
    info.assessments = std::move(members);
    return info;
}

AssessmentInfo AssessmentInfo::fromAssessment(const api::Assessment &assessment) {
    AssessmentInfo info;
    info.id = assessment.id;
    info.name = assessment.label;
    info.order = 0;
    info.description = assessment.description;
    info.thumbnailUrl = assessment.assessmentThumbnail;
    info.completed = assessment.completed;
    info.assessmentId = assessment.id;
    return info;
}

bool AssessmentInfo::operator==(const AssessmentInfo &other) const {
    return id == other.id && name == other.name && order == other.order && description == other.description &&
           thumbnailUrl == other.thumbnailUrl && completed == other.completed && seriesId == other.seriesId &&
           assessmentId == other.assessmentId;
}

std::size_t AssessmentInfo::hash() const {
    return hashFields(typeName, id, name, order, description, thumbnailUrl, completed, seriesId,
                      assessmentId);
}

std::vector<api::Assessment> markCompleted(std::vector<api::Assessment> assessments,
                                           const std::vector<api::UserAssessmentValue> &values) {
    std::unordered_set<std::int64_t> answered;
    answered.reserve(values.size());
    for (const auto &value : values)
        answered.insert(value.assessmentId);
    for (auto &assessment : assessments)
        assessment.completed = answered.contains(assessment.id);
    return assessments;
}

std::vector<AssessmentCategory>
groupAssessmentCategories(const std::vector<api::Assessment> &assessments,
                          const std::vector<api::AssessmentCategory> &categories) {
    if (categories.empty()) {
        AssessmentCategory all{0, "", 0, {}};
        all.assessmentInfos.reserve(assessments.size());
        for (const auto &assessment : assessments)
            all.assessmentInfos.push_back(AssessmentInfo::fromAssessment(assessment));
        return {std::move(all)};
    }

    // One pass builds what every category needs, so no category walks the whole list again.
    std::unordered_map<std::int64_t, std::vector<const api::Assessment *>> membersBySeries;
    std::vector<AssessmentInfo> withThumbnail;
    for (const auto &assessment : assessments) {
        if (assessment.assessmentSeriesId)
            membersBySeries[*assessment.assessmentSeriesId].push_back(&assessment);
        if (!assessment.assessmentThumbnail.empty())
            withThumbnail.push_back(AssessmentInfo::fromAssessment(assessment));
    }

    std::vector<AssessmentCategory> result;
    result.reserve(categories.size());
    for (const auto &category : categories) {
        AssessmentCategory entry{category.id, category.name, category.order, {}};
        if (category.assessmentSeries.empty()) {
            entry.assessmentInfos = withThumbnail;
        } else {
            entry.assessmentInfos.reserve(category.assessmentSeries.size());
            for (const auto &series : category.assessmentSeries) {
                std::vector<api::Assessment> members;
                if (auto found = membersBySeries.find(series.id); found != membersBySeries.end()) {
                    members.reserve(found->second.size());
                    for (const api::Assessment *member : found->second)
                        members.push_back(*member);
                }
                entry.assessmentInfos.push_back(AssessmentInfo::fromSeries(series, std::move(members)));
            }
        }
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace voqa
