/*
 * Builds the catalogue of ready-made templates. build reads the host's categories from the module
 * keys, fetches the recommended templates and then all templates, and files each template into
 * every category that shares a tag with it. When the host sent categories, the flat list is
 * emptied, so the page shows categories. Otherwise it shows every template.
 */
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"

#include "platform/json/json_read.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/utils/text_utils.h"
#include "workout_repository/workout_repository.h"

namespace voqa::workout {

QCoro::Task<WorkoutPregeneratedState> WorkoutPregeneratedController::build() {
    state::Ref &r = ref();
    const state::AliveToken alive = aliveToken();
    // Through select, build runs again only when the categories change, not on every change to the
    // module keys.
    const auto hostCategories =
        r.select(moduleKeysManagerProvider, [](const ModuleKeys &keys) { return keys.workoutCategories; });
    std::vector<WorkoutCategory> categories;
    if (hostCategories) {
        const json::PathNode root;
        for (std::size_t i = 0; i < hostCategories->size(); ++i) {
            const json::PathNode at(root, i);
            categories.push_back(WorkoutCategory::fromJson(json::ObjectReader((*hostCategories)[i], at)));
        }
    }

    const auto repository = r.watch(workoutRepositoryProvider);
    QCoro::Task<std::vector<WorkoutTemplate>> recommendedCall =
        repository->getPregeneratedWorkouts("recommended");
    std::vector<WorkoutTemplate> recommended = co_await recommendedCall;
    // A newer build started while this one waited, so this result is dropped before the second
    // call.
    if (!alive)
        throw state::StateError("catalogue superseded"); // nobody sees it: a newer build runs
    QCoro::Task<std::vector<WorkoutTemplate>> allCall = repository->getPregeneratedWorkouts(std::nullopt);
    std::vector<WorkoutTemplate> all = co_await allCall;

    std::vector<WorkoutCategory> filled;
    if (!categories.empty()) {
        for (const WorkoutCategory &category : categories) {
            std::vector<WorkoutTemplate> members;
            // A template sharing tags with several categories appears in each; a category that
            // gets no template is left out.
            for (const WorkoutTemplate &t : all)
                if (elementsAppearInBothList(t.tags, category.tags))
                    members.push_back(t);
            if (!members.empty())
                filled.push_back(category.copyWith({.workoutTemplates = std::move(members)}));
        }
        all.clear();
    }
    co_return WorkoutPregeneratedState{std::move(recommended), std::move(filled), std::move(all)};
}

} // namespace voqa::workout
