/*
 * Shows the catalogue and opens a template. SessionsModel lays the catalogue out in one of three
 * ways: empty, a two-column grid of all templates, or recommended rows followed by one row per
 * category, each with its own template list. Rows carry TemplateRefs made from the provider's
 * shared value and a pointer into it. Each list item gets a MiniWorkoutScope that overrides
 * currentMiniWorkoutProvider with the template set on it, and the item's MiniWorkoutModel reads
 * that provider. select stores the template's id and pushes the loading page, whose generation
 * then uses that template.
 */
#include "voqa_components/features/workout/sessions/sessions_page.h"

#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa::workout {

SessionsModel::SessionsModel(QObject *parent)
    : voqa::state::ViewModel(parent), m_rows(new state::GadgetListModel<MiniRow>(this)) {}

void SessionsModel::rebuild() {
    // The catalogue as the provider holds it, without a copy for the page: every row points into it.
    const auto value = watchShared(workoutPregeneratedControllerProvider);
    // No signal is sent here; changed at the end covers the state too.
    m_state = state::AsyncState::of(*value);
    static const WorkoutPregeneratedState nothing;
    const WorkoutPregeneratedState *shown = state::AsyncState::shownValue(*value);
    // With no shown value, an empty state gives the Empty layout.
    const WorkoutPregeneratedState &s = shown ? *shown : nothing;
    const auto ref = [&](const WorkoutTemplate &t) { return TemplateRef(value, &t); };

    std::vector<MiniRow> rows;
    if (s.recommendedWorkouts.empty() && s.categoriesWithWorkouts.empty() && s.workouts.empty()) {
        m_layout = Empty;
    } else if (!s.workouts.empty()) {
        m_layout = Grid;
        rows.reserve((s.workouts.size() + 1) / 2);
        for (std::size_t i = 0; i < s.workouts.size(); i += 2)
            rows.push_back({.kind = MiniRowKind::GridRow,
                            .workout = ref(s.workouts[i]),
                            .second = i + 1 < s.workouts.size() ? ref(s.workouts[i + 1]) : nullptr});
    } else {
        m_layout = Categories;
        rows.reserve(s.recommendedWorkouts.size() + s.categoriesWithWorkouts.size());
        for (const WorkoutTemplate &t : s.recommendedWorkouts)
            rows.push_back({.kind = MiniRowKind::RecommendedRow, .workout = ref(t)});
        // Category list models only grow: surplus ones are kept and emptied below, so a list the
        // page still holds stays a live object.
        while (m_categoryTemplates.size() < s.categoriesWithWorkouts.size())
            m_categoryTemplates.push_back(new state::GadgetListModel<MiniTemplate>(this));
        for (std::size_t i = 0; i < s.categoriesWithWorkouts.size(); ++i) {
            const WorkoutCategory &category = s.categoriesWithWorkouts[i];
            std::vector<MiniTemplate> templates;
            templates.reserve(category.workoutTemplates.size());
            for (const WorkoutTemplate &t : category.workoutTemplates)
                templates.push_back({ref(t)});
            m_categoryTemplates[i]->setItems(std::move(templates));
            rows.push_back({.kind = MiniRowKind::CategoryRow,
                            .name = shownText(category.name, ShownLength::Title),
                            .templates = m_categoryTemplates[i],
                            .firstCategory = i == 0});
        }
    }
    // Rows of categories no longer shown are gone before their templates are emptied.
    m_rows->setItems(std::move(rows));
    // This runs after the rows are set, so no shown row loses its templates.
    for (std::size_t i = s.categoriesWithWorkouts.size(); i < m_categoryTemplates.size(); ++i)
        m_categoryTemplates[i]->setItems({});
    emit changed();
}

MiniWorkoutScope::MiniWorkoutScope(std::shared_ptr<TemplateRef> current, QObject *parent)
    : state::Scope(std::vector<state::Override>{currentMiniWorkoutProvider.overrideWith(
                       [current](state::Ref &) -> WorkoutTemplate {
                           // Until setWorkout hands over a template, the ref is empty and the item
                           // reads as not ready.
                           if (!*current)
                               throw UnimplementedError();
                           return **current;
                       })},
                   parent),
      m_current(std::move(current)) {}

void MiniWorkoutScope::setWorkout(const QVariant &workout) {
    TemplateRef next = workout.value<TemplateRef>();
    // The same template again changes nothing and invalidates nothing.
    if (next == *m_current)
        return;
    *m_current = std::move(next);
    // The provider compares the new template with the one it holds: an equal one notifies nobody.
    container().invalidate(currentMiniWorkoutProvider);
    emit workoutChanged();
}

void MiniWorkoutModel::rebuild() {
    try {
        // Read where the provider holds it: a template of megabytes is not copied for one item.
        const auto held = watchShared(currentMiniWorkoutProvider);
        const WorkoutTemplate &shown = *held;
        m_id = shown.id;
        m_name = shownText(shown.name, ShownLength::Title);
        m_imageUrl = QString::fromStdString(shown.linkToImage);
        m_durationText = QString::number(shown.duration) + " min";
        m_description = shownText(shown.description, ShownLength::Description);
        m_ready = true;
    } catch (const UnimplementedError &) {
        // Not inside an item's scope (yet): nothing to show.
        m_ready = false;
    }
    emit changed();
}

void MiniWorkoutModel::select() {
    if (!m_ready)
        return;
    // The id stays in its kept-alive provider until the builder's build button invalidates it.
    notifier(selectedWorkoutIdProvider)->setId(m_id);
    pageNavigator(*this).push(SessionLoadingPage::route());
}

} // namespace voqa::workout
