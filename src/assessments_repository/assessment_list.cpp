#include "assessments_repository/assessment_list.h"

#include "assessments_repository/id_index.h"

#include <algorithm>
#include <numeric>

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

namespace {

using Source = std::shared_ptr<const AssessmentMembers::Store>;

// A series entry showing the texts of `series`, which `source` holds; `completed` comes from the caller,
// which may know it without visiting every member again.
AssessmentInfo seriesEntry(const api::AssessmentSerie &series, AssessmentMembers members, bool completed,
                           Source source) {
    return AssessmentInfo{.id = series.id,
                          .name = EntryText::heldBy(series.name),
                          .order = series.order,
                          .description = EntryText::heldBy(series.description),
                          .thumbnailUrl = EntryText::heldBy(series.thumbnailUrl),
                          .completed = completed,
                          .seriesId = series.id,
                          .assessmentId = std::nullopt,
                          .assessments = std::move(members),
                          .source = std::move(source)};
}

// A single entry showing the texts of `assessment`, which `source` holds.
AssessmentInfo singleEntry(const api::Assessment &assessment, Source source) {
    return AssessmentInfo{.id = assessment.id,
                          .name = EntryText::heldBy(assessment.label),
                          .order = 0,
                          .description = EntryText::heldBy(assessment.description),
                          .thumbnailUrl = EntryText::heldBy(assessment.assessmentThumbnail),
                          .completed = assessment.completed,
                          .seriesId = std::nullopt,
                          .assessmentId = assessment.id,
                          .assessments = {},
                          .source = std::move(source)};
}

IdIndex answeredIds(const std::vector<api::UserAssessmentValue> &values) {
    std::vector<std::int64_t> ids;
    ids.reserve(values.size());
    for (const auto &value : values)
        ids.push_back(value.assessmentId);
    return IdIndex(ids);
}

void mark(api::Assessment &assessment, const IdIndex &answered) {
    const bool completed = answered.contains(assessment.id);
    // Only changed marks are written: an assessment left as it was needs no writing back to memory.
    if (assessment.completed != completed)
        assessment.completed = completed;
}

// Groups `assessments`, first marking them completed by `answered` when it is given. Everything that
// depends on an assessment is learnt in one pass over the list: a second visit of a large list reads it
// from memory again. The entries show texts of the one store that holds the assessments and a copy of
// each series named.
std::vector<AssessmentCategory> group(std::vector<api::Assessment> assessments, const IdIndex *answered,
                                      const std::vector<api::AssessmentCategory> &categories) {
    const auto store = std::make_shared<AssessmentMembers::Store>();
    store->assessments = std::move(assessments);
    std::vector<api::Assessment> &list = store->assessments;

    if (categories.empty()) {
        AssessmentCategory all{0, "", 0, {}};
        all.assessmentInfos.reserve(list.size());
        for (auto &assessment : list) {
            if (answered)
                mark(assessment, *answered);
            all.assessmentInfos.push_back(singleEntry(assessment, store));
        }
        return {std::move(all)};
    }

    // Every series the categories name gets a slot, and its members one run of a single index list,
    // laid out by counting: no list per series, and each assessment is kept once whatever shares it.
    std::vector<std::int64_t> seriesIds;
    std::size_t withoutSeries = 0;
    for (const auto &category : categories) {
        withoutSeries += category.assessmentSeries.empty() ? 1 : 0;
        for (const auto &series : category.assessmentSeries) {
            seriesIds.push_back(series.id);
            store->series.push_back(series);
        }
    }
    const IdIndex slotOf(seriesIds);
    const std::uint32_t slots = slotOf.size();

    std::vector<std::uint32_t> slotOfAssessment(list.size(), IdIndex::npos);
    std::vector<std::uint32_t> runStart(std::size_t(slots) + 1, 0);
    std::vector<std::uint8_t> seriesCompleted(slots, 0);
    // Room for every assessment up front: growing the list as it fills would move each entry again.
    std::vector<AssessmentInfo> withThumbnail;
    if (withoutSeries > 0)
        withThumbnail.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        api::Assessment &assessment = list[i];
        if (answered)
            mark(assessment, *answered);
        if (slots > 0 && assessment.assessmentSeriesId) {
            const std::uint32_t slot = slotOf.find(*assessment.assessmentSeriesId);
            if (slot != IdIndex::npos) {
                slotOfAssessment[i] = slot;
                ++runStart[slot + 1];
                seriesCompleted[slot] |= assessment.completed ? 1 : 0;
            }
        }
        if (withoutSeries > 0 && !assessment.assessmentThumbnail.empty())
            withThumbnail.push_back(singleEntry(assessment, store));
    }
    // No more room left unused than growing would have left.
    if (withThumbnail.size() < withThumbnail.capacity() / 2)
        withThumbnail.shrink_to_fit();
    std::partial_sum(runStart.begin(), runStart.end(), runStart.begin());
    store->order.resize(runStart.back());
    std::vector<std::uint32_t> next(runStart.begin(), runStart.end() - 1);
    for (std::size_t i = 0; i < slotOfAssessment.size(); ++i)
        if (slotOfAssessment[i] != IdIndex::npos)
            store->order[next[slotOfAssessment[i]]++] = std::uint32_t(i);

    std::vector<AssessmentCategory> result;
    result.reserve(categories.size());
    auto series = store->series.cbegin();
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
            for (std::size_t k = 0; k < category.assessmentSeries.size(); ++k, ++series) {
                const std::uint32_t slot = slotOf.find(series->id);
                entry.assessmentInfos.push_back(seriesEntry(
                    *series, AssessmentMembers(store, runStart[slot], runStart[slot + 1] - runStart[slot]),
                    seriesCompleted[slot] != 0, store));
            }
        }
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace

AssessmentInfo AssessmentInfo::fromSeries(const api::AssessmentSerie &series, AssessmentMembers members) {
    const bool completed =
        std::any_of(members.begin(), members.end(), [](const auto &a) { return a.completed; });
    auto source = std::make_shared<AssessmentMembers::Store>();
    source->series.push_back(series);
    const api::AssessmentSerie &shown = source->series.front();
    return seriesEntry(shown, std::move(members), completed, std::move(source));
}

AssessmentInfo AssessmentInfo::fromAssessment(const api::Assessment &assessment) {
    auto source = std::make_shared<AssessmentMembers::Store>();
    source->assessments.push_back(assessment);
    const api::Assessment &shown = source->assessments.front();
    return singleEntry(shown, std::move(source));
}

std::vector<api::Assessment> markCompleted(std::vector<api::Assessment> assessments,
                                           const std::vector<api::UserAssessmentValue> &values) {
    const IdIndex answered = answeredIds(values);
    for (auto &assessment : assessments)
        mark(assessment, answered);
    return assessments;
}

std::vector<AssessmentCategory>
groupAssessmentCategories(std::vector<api::Assessment> assessments,
                          const std::vector<api::AssessmentCategory> &categories) {
    return group(std::move(assessments), nullptr, categories);
}

std::vector<AssessmentCategory>
groupAssessmentCategories(std::vector<api::Assessment> assessments,
                          const std::vector<api::UserAssessmentValue> &values,
                          const std::vector<api::AssessmentCategory> &categories) {
    const IdIndex answered = answeredIds(values);
    return group(std::move(assessments), &answered, categories);
}

} // namespace voqa
