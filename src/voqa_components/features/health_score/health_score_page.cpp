/*
 * Maps the health-score controller's state to what the page shows: the async state, the score, the
 * flag count and a list of labelled, coloured rows. rebuild watches the controller and treats a
 * refresh as loading. toggleShowAll flips the local flag and asks the controller to publish the
 * other flag list, which comes back through rebuild as new rows.
 */
#include "voqa_components/features/health_score/health_score_page.h"

#include "voqa_components/features/health_score/providers/health_score_controller.h"
#include "voqa_components/utils/shown_text.h"

#include <algorithm>

namespace voqa {

QColor bodyFlagColor(const QString &status) {
    if (status == QLatin1String("RED"))
        return QColor::fromRgba(0xFFF05449);
    if (status == QLatin1String("GREEN"))
        return QColor::fromRgba(0xFF38BFA7);
    if (status == QLatin1String("YELLOW"))
        return QColor::fromRgba(0xFFF1E643);
    return QColor::fromRgba(0xFF000000);
}

HealthScorePageModel::HealthScorePageModel(QObject *parent) : ViewModel(parent) {}

void HealthScorePageModel::rebuild() {
    const auto value = watch(health::healthScoreControllerProvider);
    // With ShowsLoading, a refresh reports loading instead of keeping the previous data on screen.
    m_state = state::AsyncState::of(value, state::AsyncState::Refresh::ShowsLoading);
    std::vector<BodyFlagRow> rows;
    // While loading, even a previous value is ignored, so the else branch resets the score, the
    // total and the expanded state.
    if (const health::HealthScoreState *shown = value.isLoading() ? nullptr : value.valueOrNull()) {
        m_score = shown->score;
        m_total = int(shown->totalBodyFlags);
        for (const auto &flag : shown->userBodyFlags) {
            const QString status = QString::fromStdString(flag.status);
            rows.push_back({shownText(flag.label, ShownLength::Title), bodyFlagColor(status)});
        }
    } else {
        // A new build is new content: it starts collapsed.
        m_score = 0;
        m_total = 0;
        m_showAll = false;
    }
    // The rows are set on every rebuild, so loading or an error leaves the list empty.
    m_flags.setItems(std::move(rows));
    emit changed();
}

double HealthScorePageModel::ringProgress() const {
    // Example: a score of 130 gives a ring of 100 and a score of -5 gives 0, while scoreText still
    // shows the unclamped number.
    return double(std::clamp<std::int64_t>(m_score, 0, 100));
}

void HealthScorePageModel::toggleShowAll() {
    // Only with data, because setList needs a current value to rebuild from.
    if (m_state != state::AsyncState::Data)
        return;
    m_showAll = !m_showAll;
    emit changed();
    // The flag flips and is announced first. setList then publishes a new state, which reruns
    // rebuild with the chosen list.
    notifier(health::healthScoreControllerProvider)->setList(m_showAll);
}

} // namespace voqa
