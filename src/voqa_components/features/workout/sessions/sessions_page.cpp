#include "voqa_components/features/workout/sessions/sessions_page.h"

#include "voqa_components/app/module_bridge.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa::workout {

SessionsModel::SessionsModel(QObject *parent)
    : voqa::state::ViewModel(parent), m_recommended(new state::GadgetListModel<MiniTemplate>(this)),
      m_categories(new state::GadgetListModel<MiniCategory>(this)),
      m_workouts(new state::GadgetListModel<MiniTemplate>(this)) {}

std::vector<MiniTemplate> SessionsModel::items(const std::vector<WorkoutTemplate> &templates) {
    std::vector<MiniTemplate> out;
    for (const WorkoutTemplate &t : templates) {
        auto entry = std::find_if(m_scopes.begin(), m_scopes.end(),
                                  [&](const ScopeEntry &e) { return e.workoutTemplate == t && e.scope; });
        if (entry == m_scopes.end()) {
            auto child = std::make_shared<state::Container>(
                std::vector<state::Override>{currentMiniWorkoutProvider.overrideWithValue(t)}, &container());
            m_scopes.push_back({t, new state::Scope(std::move(child), this)});
            entry = std::prev(m_scopes.end());
        }
        entry->used = true;
        out.push_back({entry->scope.data(), t.id});
    }
    return out;
}

void SessionsModel::rebuild() {
    const auto value = watch(workoutPregeneratedControllerProvider);
    m_state = state::AsyncState::of(value);
    const WorkoutPregeneratedState *shown = state::AsyncState::shownValue(value);
    const WorkoutPregeneratedState none;
    const WorkoutPregeneratedState &s = shown ? *shown : none;

    for (ScopeEntry &e : m_scopes)
        e.used = false;
    m_recommended->setItems(items(s.recommendedWorkouts));
    m_workouts->setItems(items(s.workouts));
    while (m_rows.size() < s.categoriesWithWorkouts.size())
        m_rows.push_back(new state::GadgetListModel<MiniTemplate>(this));
    std::vector<MiniCategory> categories;
    for (std::size_t i = 0; i < s.categoriesWithWorkouts.size(); ++i) {
        m_rows[i]->setItems(items(s.categoriesWithWorkouts[i].workoutTemplates));
        categories.push_back({shownText(s.categoriesWithWorkouts[i].name, ShownLength::Title), m_rows[i]});
    }
    m_categories->setItems(std::move(categories));
    // Scopes of templates no list shows any more go, once their items are gone.
    for (ScopeEntry &e : m_scopes)
        if (!e.used && e.scope)
            e.scope->deleteLater();
    std::erase_if(m_scopes, [](const ScopeEntry &e) { return !e.used; });

    if (s.recommendedWorkouts.empty() && s.categoriesWithWorkouts.empty() && s.workouts.empty())
        m_layout = Empty;
    else if (!s.workouts.empty())
        m_layout = Grid;
    else
        m_layout = Categories;
    emit changed();
}

void MiniWorkoutModel::rebuild() {
    try {
        m_template = watch(currentMiniWorkoutProvider);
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
    notifier(selectedWorkoutIdProvider)->setId(m_template.id);
    if (auto *navigator = appNavigator())
        navigator->push(SessionLoadingPage::route());
}

} // namespace voqa::workout
