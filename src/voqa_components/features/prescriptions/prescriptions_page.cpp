/*
 * Builds the prescriptions list from prescriptionsProvider. Each body segment becomes a row with
 * its label in capitals and a list model of exercise tiles. Every exercise is also kept in one
 * flat list, so a tile's global index can open its player. rebuild refills all of these from the
 * watched value, and open reads the flat list that the last rebuild left.
 */
#include "voqa_components/features/prescriptions/prescriptions_page.h"

#include "voqa_components/common_widgets/prescription/prescription_page.h"
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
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
        // Tile models are only added, one per segment row, and are reused on later rebuilds. With
        // three segments and then two, the third model stays in m_tiles and is emptied further
        // down.
        while (m_tiles.size() < list->size())
            m_tiles.push_back(new state::GadgetListModel<PrescriptionTile>(this));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const api::BodySegmentExercise &segment = (*list)[i];
            std::vector<PrescriptionTile> tiles;
            tiles.reserve(segment.prescribedExercises.size());
            for (const auto &exercise : segment.prescribedExercises) {
                // A tile's global index is the exercise's position in the flat list just before it
                // is appended. With two exercises in the first segment, the second segment's first
                // tile gets 2.
                tiles.push_back({shownText(exercise.name, ShownLength::Title),
                                 QString::fromStdString(exercise.exerciseImage), int(flattened.size())});
                flattened.push_back(exercise);
            }
            m_tiles[i]->setItems(std::move(tiles));
            segments.push_back({shownText(segment.label, ShownLength::Title).toUpper(), m_tiles[i]});
        }
    }
    m_flattened = std::move(flattened);
    const std::size_t shown = segments.size();
    // Rows of segments no longer shown are gone before their tiles are emptied.
    m_segments.setItems(std::move(segments));
    // Models past the shown rows are emptied but kept, so a later rebuild with more segments takes
    // them back.
    for (std::size_t i = shown; i < m_tiles.size(); ++i)
        m_tiles[i]->setItems({});
    emit changed();
}

void PrescriptionsPageModel::open(int globalIndex) {
    // An index outside the flat list of the last rebuild is ignored, negative ones included.
    if (globalIndex < 0 || std::size_t(globalIndex) >= m_flattened.size())
        return;
    pageNavigator(*this).push(PrescriptionPage::route(globalIndex, m_flattened[std::size_t(globalIndex)].id));
}

} // namespace voqa
