/*
 * Turns the assessment list provider's categories into flat page rows, and turns the counter
 * provider's pair into a line of text. assessmentListRows makes an optional title row for each
 * category, then one row per entry, and marks the last row of each section.
 * AssessmentsPageModel::rebuild watches the list provider, records its async state and swaps in
 * new rows only when they differ from the shown ones. open uses those rows to count a start and
 * push the entry's page. AssessmentCounterModel watches only the counter, so a new count leaves
 * the rows untouched.
 */
#include "voqa_components/features/assessments/assessments_page.h"

#include "voqa_components/features/assessments/providers/assessments_counter.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/shared/assessments/assessments_provider.h"
#include "voqa_components/utils/shown_text.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa {

// A series id takes precedence over an assessment id when both are set. A row with neither, such
// as a title, keys as kind 't' with entry 0, so a category's title is told apart only by its
// category id.
AssessmentListRowKey AssessmentListRow::key() const {
    if (seriesId)
        return {categoryId, 's', *seriesId};
    if (assessmentId)
        return {categoryId, 'a', *assessmentId};
    return {categoryId, 't', 0};
}

std::vector<AssessmentListRow> assessmentListRows(const std::vector<AssessmentCategory> &categories) {
    std::vector<AssessmentListRow> rows;
    for (const AssessmentCategory &category : categories) {
        // first records where this category's rows begin, so the check below sees whether the
        // category added any row at all.
        const std::size_t first = rows.size();
        if (!category.name.empty())
            rows.push_back(
                {.isTitle = true, .title = shownTitleCase(category.name), .categoryId = category.id});
        for (const AssessmentInfo &entry : category.assessmentInfos)
            rows.push_back({.title = shownText(entry.name, ShownLength::Title),
                            .description = shownText(entry.description, ShownLength::Description),
                            .thumbnailUrl = QString::fromUtf8(entry.thumbnailUrl.data(),
                                                              qsizetype(entry.thumbnailUrl.size())),
                            .completed = entry.completed,
                            .categoryId = category.id,
                            .assessmentId = entry.assessmentId,
                            .seriesId = entry.seriesId});
        // Example: a named category with two entries pushes three rows and the third gets
        // sectionEnd. A nameless category with no entries adds nothing, so the previous category's
        // last row is not marked again.
        if (rows.size() > first)
            rows.back().sectionEnd = true;
    }
    return rows;
}

AssessmentsPageModel::AssessmentsPageModel(QObject *parent) : ViewModel(parent), m_rows(this) {}

void AssessmentsPageModel::rebuild() {
    const auto list = watch(assessmentsProvider);
    m_state = state::AsyncState::of(list);
    // Rows change only with a list to show: a refresh keeps the previous ones on screen.
    if (const auto *categories = state::AsyncState::shownValue(list)) {
        std::vector<AssessmentListRow> rows = assessmentListRows(*categories);
        // Far cheaper than the list model's diff, and the common case of a refresh.
        if (rows != m_rows.items())
            m_rows.setItems(std::move(rows));
    }
    emit changed();
}

void AssessmentCounterModel::rebuild() {
    const auto [completed, total] = watch(assessmentsCounterProvider);
    // Example: a counter of (3, 8) gives "3/8 complete".
    m_text = QStringLiteral("%1/%2 complete").arg(completed).arg(total);
    emit changed();
}

void AssessmentsPageModel::open(int row) {
    // Out-of-range indices and title rows open nothing and count nothing.
    if (row < 0 || row >= m_rows.count() || m_rows.at(row).isTitle)
        return;
    // Once the list is covered (a second tap of a double tap) nothing more opens or counts.
    const navigation::PageNavigator page = pageNavigator(*this);
    if (!page.isActive())
        return;
    const AssessmentListRow entry = m_rows.at(row);
    // The start is counted before the route is chosen, so an entry with neither id is still
    // counted even though no page opens.
    notifier(usageDataManagerProvider)->incrementAssessmentsStarted();
    if (entry.assessmentId)
        page.push(routes::assessment(*entry.assessmentId));
    else if (entry.seriesId)
        page.push(routes::assessmentSeries(*entry.seriesId));
}

} // namespace voqa
