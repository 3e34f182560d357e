/*
 * Follows a generation from the loading page to the overview. SessionLoadingModel mirrors the
 * generation's async state and registers one listener that replaces the page with the overview
 * when a workout arrives. SessionDetailsModel and totalWorkoutExercisesCount both watch the same
 * generation provider. The model turns the workout into header texts and a flat list of heading
 * and exercise rows. getStarted counts a start in the usage data before it pushes the exercise
 * page, and only while the overview is the active page.
 */
#include "voqa_components/features/workout/session_loading/session_loading_page.h"

#include "voqa_components/features/workout/session/session_exercises_page.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"
#include "voqa_components/utils/text_utils.h"

#include <QMetaObject>

namespace voqa::workout {

std::int64_t totalWorkoutExercisesCount(state::Ref &ref) {
    const auto generation = ref.watch(buildrSessionLoadingControllerProvider);
    if (generation.isLoading() || generation.hasError() || !generation.hasValue())
        return 0;
    std::int64_t count = 0;
    for (const WorkoutBlock &block : generation.valueOrNull()->workoutTemplateBody.workoutBlocks)
        count += std::int64_t(block.workoutExercises.size());
    return count;
}

void SessionLoadingModel::rebuild() {
    const auto state = state::AsyncState::of(watch(buildrSessionLoadingControllerProvider));
    // The listener is registered on the first rebuild only; later rebuilds only update the state.
    if (!m_listening) {
        m_listening = true;
        // Only later changes count: a workout that arrives replaces this page with the overview, once.
        listen(buildrSessionLoadingControllerProvider, [this](const auto *, const auto &next) {
            // A loading or failed state leaves the page showing it, and m_replaced keeps a later
            // workout, such as a regeneration, from pushing the overview a second time.
            if (!next.hasValue() || m_replaced)
                return;
            m_replaced = true;
            // After the notification: the overview's model subscribes as it is made.
            QMetaObject::invokeMethod(
                this, [this] { pageNavigator(*this).pushReplacement(SessionDetailsPage::route()); },
                Qt::QueuedConnection);
        });
    }
    if (state != m_state) {
        m_state = state;
        emit stateChanged();
    }
}

SessionDetailsModel::SessionDetailsModel(QObject *parent)
    : voqa::state::ViewModel(parent), m_rows(new state::GadgetListModel<OverviewRow>(this)) {}

void SessionDetailsModel::getStarted() {
    // Counted only when the session really opens (not from an overview that has left).
    const navigation::PageNavigator page = pageNavigator(*this);
    if (!page.isActive())
        return;
    notifier(usageDataManagerProvider)->incrementWorkoutsStarted();
    page.push(SessionExercisesPage::route());
}

// When the generation has no value, the texts keep their last values, hasWorkout turns false, the
// rows empty and exercisesText reads "0 exercises".
void SessionDetailsModel::rebuild() {
    const auto generation = watch(buildrSessionLoadingControllerProvider);
    const std::int64_t count = watch(totalWorkoutExercisesCountProvider);
    const Workout *workout = generation.valueOrNull();
    std::vector<OverviewRow> rows;
    if (workout) {
        const WorkoutTemplateBody &body = workout->workoutTemplateBody;
        m_areaOfBody = shownText(body.workoutAreaOfBody, ShownLength::Title).toUpper();
        m_name = shownTitleCase(body.workoutName);
        m_durationText = QString::number(body.workoutDuration) + " minutes";
        m_modality = shownText(body.workoutModality, ShownLength::Title);
        m_equipmentText =
            shownText(addBreakLinesToList(body.requiredEquipmentLabels), ShownLength::Description);
        m_description = shownText(body.workoutDescription, ShownLength::Description);
        // Each block gives a heading row followed by its exercise rows.
        for (const WorkoutBlock &block : body.workoutBlocks) {
            // A heading closes its block only when the block has no exercises.
            rows.push_back({true,
                            shownText(block.blockName, ShownLength::Title),
                            {},
                            {},
                            block.workoutExercises.empty()});
            // For a block of two exercises, the rows are the heading, then the first exercise with
            // lastOfBlock false, then the second with it true.
            for (std::size_t i = 0; i < block.workoutExercises.size(); ++i) {
                const ExerciseData &data = block.workoutExercises[i].exerciseData;
                rows.push_back({false, shownText(data.name, ShownLength::Title),
                                QString::fromStdString(data.exerciseImageUrl),
                                QString::fromStdString(data.exerciseVideoUrl),
                                i + 1 == block.workoutExercises.size()});
            }
        }
    }
    m_hasWorkout = workout != nullptr;
    m_exercisesText = QString::number(count) + " exercises";
    m_rows->setItems(std::move(rows));
    // All properties share this one signal, so it is emitted on every rebuild.
    emit changed();
}

} // namespace voqa::workout
