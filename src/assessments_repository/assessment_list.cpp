#include "assessments_repository/assessment_list.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace voqa {

AssessmentMembers::AssessmentMembers(std::vector<api::Assessment> assessments) {
    auto store = std::make_shared<Store>();
    store->order.resize(assessments.size());
    std::iota(store->order.begin(), store->order.end(), std::uint32_t(0));
    store->assessments = std::move(assessments);
    m_count = store->order.size();
    m_store = std::move(store);
}

AssessmentMembers::AssessmentMembers(std::shared_ptr<const Store> store, std::size_t first, std::size_t count)
    : m_store(std::move(store)), m_first(first), m_count(count) {}

std::string AssessmentMembers::toString() const {
    std::string out = "[";
    for (const api::Assessment &assessment : *this) {
        if (out.size() > 1)
            out += ", ";
        out += assessment.toString();
    }
    out += ']';
    return out;
}

AssessmentInfo AssessmentInfo::fromSeries(const api::AssessmentSerie &series, AssessmentMembers members) {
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

std::vector<AssessmentCategory> groupAssessmentCategories(std::vector<api::Assessment> assessments,
                                                          const std::vector<api::AssessmentCategory> &categories) {
    if (categories.empty()) {
        AssessmentCategory all{0, "", 0, {}};
        all.assessmentInfos.reserve(assessments.size());
        for (const auto &assessment : assessments)
            all.assessmentInfos.push_back(AssessmentInfo::fromAssessment(assessment));
        return {std::move(all)};
    }

    // Every series the categories name gets a slot, and its members one run of a single index list,
    // laid out by counting: no list per series, and each assessment is kept once whatever shares it.
    std::unordered_map<std::int64_t, std::uint32_t> slotOf;
    std::size_t withoutSeries = 0;
    for (const auto &category : categories) {
        withoutSeries += category.assessmentSeries.empty() ? 1 : 0;
        for (const auto &series : category.assessmentSeries)
            slotOf.try_emplace(series.id, std::uint32_t(slotOf.size()));
    }
    constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> slotOfAssessment(assessments.size(), kNoSlot);
    std::vector<std::uint32_t> runStart(slotOf.size() + 1, 0);
    if (!slotOf.empty()) {
        for (std::size_t i = 0; i < assessments.size(); ++i) {
            const auto &seriesId = assessments[i].assessmentSeriesId;
            if (!seriesId)
                continue;
            if (auto found = slotOf.find(*seriesId); found != slotOf.end()) {
                slotOfAssessment[i] = found->second;
                ++runStart[found->second + 1];
            }
        }
    }
    std::partial_sum(runStart.begin(), runStart.end(), runStart.begin());
    auto store = std::make_shared<AssessmentMembers::Store>();
    store->order.resize(runStart.back());
    std::vector<std::uint32_t> next(runStart.begin(), runStart.end() - 1);
    for (std::size_t i = 0; i < assessments.size(); ++i)
        if (slotOfAssessment[i] != kNoSlot)
            store->order[next[slotOfAssessment[i]]++] = std::uint32_t(i);
    store->assessments = std::move(assessments);
    const std::vector<api::Assessment> &list = store->assessments;

    std::vector<AssessmentInfo> withThumbnail;
    if (withoutSeries > 0)
        for (const auto &assessment : list)
            if (!assessment.assessmentThumbnail.empty())
                withThumbnail.push_back(AssessmentInfo::fromAssessment(assessment));

    std::vector<AssessmentCategory> result;
    result.reserve(categories.size());
    for (const auto &category : categories) {
        AssessmentCategory entry{category.id, category.name, category.order, {}};
        if (category.assessmentSeries.empty()) {
            // The last category that lists them takes them; the others get copies.
            if (--withoutSeries == 0)
                entry.assessmentInfos = std::move(withThumbnail);
            else
                entry.assessmentInfos = withThumbnail;
        } else {
            entry.assessmentInfos.reserve(category.assessmentSeries.size());
            for (const auto &series : category.assessmentSeries) {
                const std::uint32_t slot = slotOf.at(series.id);
                entry.assessmentInfos.push_back(AssessmentInfo::fromSeries(
                    series, AssessmentMembers(store, runStart[slot], runStart[slot + 1] - runStart[slot])));
            }
        }
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace voqa
