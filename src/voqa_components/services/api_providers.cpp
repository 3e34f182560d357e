/*
 * Builds the module's API clients and repositories from the module keys. apiClient and the two
 * repositories rebuild through watch when the keys change; init reads the keys only when it is
 * called.
 */
#include "voqa_components/services/api_providers.h"

namespace voqa {

std::shared_ptr<const api::VoqaApi> apiClient(state::Ref &ref) {
    // The whole keys are watched: any change, not only of the key or the URL, builds a new client.
    const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
    return std::make_shared<const api::VoqaApi>(keys.apiKey, keys.apiBaseUrl);
}

std::shared_ptr<const AssessmentsRepository> assessmentsRepository(state::Ref &ref) {
    return std::make_shared<const AssessmentsRepository>(ref.watch(apiClientProvider));
}

std::shared_ptr<const PrescriptionsRepository> prescriptionsRepository(state::Ref &ref) {
    return std::make_shared<const PrescriptionsRepository>(ref.watch(apiClientProvider));
}

// Reads rather than watches, so the keys are taken once, when init runs. The authorization header
// is "Apikey " followed by the key.
std::shared_ptr<BackendClient> ApiClient::init() const {
    const ModuleKeys keys = m_ref.read(moduleKeysManagerProvider);
    return std::make_shared<BackendClient>(
        BaseOptions{keys.apiBaseUrl, {{"authorization", "Apikey " + keys.apiKey}}});
}

// Returns a source that reads the provider on each call rather than a client fixed now. It holds a
// reference to the container, which must outlive it.
BackendClientSource backendClientOf(state::Container &container) {
    return [&container] { return container.read(backendClientProvider); };
}

} // namespace voqa

namespace voqa::workout {

std::shared_ptr<IWorkoutRepository> workoutRepository(state::Ref &ref) {
    return std::make_shared<WorkoutRepository>(backendClientOf(ref.container()));
}

} // namespace voqa::workout

namespace voqa::health {

std::shared_ptr<IHealthScoreRepository> healthScoreRepository(state::Ref &ref) {
    return std::make_shared<HealthScoreRepository>(backendClientOf(ref.container()));
}

} // namespace voqa::health
