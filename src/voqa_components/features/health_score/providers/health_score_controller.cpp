/*
 * Fetches the user's score and then their body flags on each build, keeping the full list and a
 * collapsed list for setList to switch between. build reads the user id from the module keys,
 * watches the repository provider, clears both lists and awaits the two calls in order. setList
 * republishes the current score and total with one of the stored lists, and does nothing without a
 * current value.
 */
#include "voqa_components/features/health_score/providers/health_score_controller.h"

#include "health_score_repository/health_score_repository.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/api_providers.h"

namespace voqa::health {

QCoro::Task<HealthScoreState> HealthScoreController::build() {
    const std::string userId =
        ref().select(moduleKeysManagerProvider, [](const ModuleKeys &keys) { return keys.userId; });
    const std::shared_ptr<IHealthScoreRepository> repository = ref().watch(healthScoreRepositoryProvider);
    // The token is checked after each await, so a controller that is no longer alive returns an
    // empty state instead of storing flags.
    const state::AliveToken alive = aliveToken();
    m_allUserBodyFlags.clear();
    m_visibleUserBodyFlags.clear();

    const std::int64_t score = co_await repository->getUserHealthScore(userId);
    if (!alive)
        co_return HealthScoreState{};
    std::vector<UserBodyFlag> flags = co_await repository->getUserBodyFlags(userId);
    if (!alive)
        co_return HealthScoreState{};

    const auto total = std::int64_t(flags.size());
    // Example: five flags leave the first three visible, while four or fewer stay visible in full.
    std::vector<UserBodyFlag> visible(flags.begin(), flags.begin() + (flags.size() > 4 ? 3 : flags.size()));
    m_allUserBodyFlags = std::move(flags);
    m_visibleUserBodyFlags = visible;
    co_return HealthScoreState{score, std::move(visible), total};
}

void HealthScoreController::setList(bool showAll) {
    // Loading or a failed build has no value, so the state is left as it is.
    const HealthScoreState *current = state().valueOrNull();
    if (!current)
        return;
    setState(state::AsyncValue<HealthScoreState>::data(
        {current->score, showAll ? m_allUserBodyFlags : m_visibleUserBodyFlags, current->totalBodyFlags}));
}

} // namespace voqa::health
