#pragma once

// The module's two clients, built from the module keys, and the four repositories, each built from its
// client: the VoqaApi client and the two repositories on it are rebuilt together whenever the keys change;
// the provider-built client is built afresh for each operation of the workout and health-score ones.

#include "assessments_repository/assessments_repository.h"
#include "health_score_repository/health_score_repository.h"
#include "platform/state/state.h"
#include "prescriptions_repository/prescriptions_repository.h"
#include "provider_client/provider_client.h"
#include "voqa_api/voqa_api.h"
#include "voqa_components/persistence/module_keys.h"
#include "workout_repository/workout_repository.h"

#include <memory>

namespace voqa {

// A new client from the keys' apiKey and apiBaseUrl on every change of the keys (empty before the host's
// configuration arrives). A base URL that is not a URI makes reading it throw FormatError.
std::shared_ptr<const api::VoqaApi> apiClient(state::Ref &ref);
std::shared_ptr<const AssessmentsRepository> assessmentsRepository(state::Ref &ref);
std::shared_ptr<const PrescriptionsRepository> prescriptionsRepository(state::Ref &ref);

inline const state::Provider<std::shared_ptr<const api::VoqaApi>>
    apiClientProvider("apiClientProvider", state::Lifetime::KeepAlive, apiClient);
inline const state::Provider<std::shared_ptr<const AssessmentsRepository>>
    assessmentsRepositoryProvider("assessmentsRepositoryProvider", state::Lifetime::KeepAlive,
                                  assessmentsRepository);
inline const state::Provider<std::shared_ptr<const PrescriptionsRepository>>
    prescriptionsRepositoryProvider("prescriptionsRepositoryProvider", state::Lifetime::KeepAlive,
                                    prescriptionsRepository);

// Builds the provider-built client from the module keys as they are when asked.
class ApiClient {
public:
    explicit ApiClient(state::Ref &ref) : m_ref(ref) {}
    // Reads (does not watch) the module keys: base URL = "apiBaseUrl", one default header
    // "authorization" = "Apikey " + "apiKey".
    std::shared_ptr<BackendClient> init() const;

private:
    state::Ref &m_ref;
};

// Repositories read it once per operation, so a new host configuration takes effect with the next
// request. An unwatched client lingers until a later turn; it follows the two keys it is built from, so a
// read right after they change gets a client built from the new ones, never the lingering one.
inline const state::Provider<std::shared_ptr<BackendClient>>
    backendClientProvider("backendClientProvider", state::Lifetime::AutoDispose, [](state::Ref &ref) {
        ref.select(moduleKeysManagerProvider,
                   [](const ModuleKeys &keys) { return std::pair(keys.apiBaseUrl, keys.apiKey); });
        return ApiClient(ref).init();
    });

// What `container` holds in backendClientProvider at each call.
BackendClientSource backendClientOf(state::Container &container);

} // namespace voqa

namespace voqa::workout {

std::shared_ptr<IWorkoutRepository> workoutRepository(state::Ref &ref);

inline const state::Provider<std::shared_ptr<IWorkoutRepository>>
    workoutRepositoryProvider("workoutRepositoryProvider", state::Lifetime::KeepAlive, workoutRepository);

} // namespace voqa::workout

namespace voqa::health {

std::shared_ptr<IHealthScoreRepository> healthScoreRepository(state::Ref &ref);

inline const state::Provider<std::shared_ptr<IHealthScoreRepository>>
    healthScoreRepositoryProvider("healthScoreRepositoryProvider", state::Lifetime::AutoDispose,
                                  healthScoreRepository);

} // namespace voqa::health
