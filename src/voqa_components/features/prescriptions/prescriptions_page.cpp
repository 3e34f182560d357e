#include "voqa_components/features/prescriptions/prescriptions_page.h"

#include "voqa_components/features/prescriptions/prescription_page.h"
#include "voqa_components/features/prescriptions/providers/prescriptions_providers.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

PrescriptionsPageModel::PrescriptionsPageModel(QObject *parent) : ViewModel(parent) {}

void PrescriptionsPageModel::rebuild() {
    const auto value = watch(prescriptionsProvider);
    m_state = state::AsyncState::of(value);
    std::vector<PrescriptionSegment> segments;
    std::vector<api::PrescribedExercise> flattened;
    if (const auto *list = state::AsyncState::shownValue(value)) {
        for (const auto &segment : *list) {
            PrescriptionSegment row{shownText(segment.label, ShownLength::Title).toUpper(), {}};
            for (const auto &exercise : segment.prescribedExercises) {
                row.exercises.append(QVariantMap{{"name", shownText(exercise.name, ShownLength::Title)},
                                                 {"imageUrl", QString::fromStdString(exercise.exerciseImage)},
                                                 {"globalIndex", int(flattened.size())}});
                flattened.push_back(exercise);
            }
            segments.push_back(std::move(row));
        }
    }
    m_flattened = std::move(flattened);
    m_segments.setItems(std::move(segments));
    emit changed();
}

void PrescriptionsPageModel::open(int globalIndex) {
    auto *navigator = navigatorOf(container());
    if (!navigator || globalIndex < 0 || std::size_t(globalIndex) >= m_flattened.size())
        return;
    navigator->push(PrescriptionPage::route(globalIndex, m_flattened[std::size_t(globalIndex)].id));
}

} // namespace voqa
