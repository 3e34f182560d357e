#include "voqa_components/services/api_providers.h"

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

const state::Provider<std::shared_ptr<const api::VoqaApi>>
    apiClientProvider("apiClientProvider", state::Lifetime::KeepAlive, [](state::Ref &ref) {
        // The whole keys are watched: any change, not only of the key or the URL, builds a new client.
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        return std::make_shared<const api::VoqaApi>(keys.apiKey, keys.apiBaseUrl);
    });

const state::Provider<std::shared_ptr<const AssessmentsRepository>> assessmentsRepositoryProvider(
    "assessmentsRepositoryProvider", state::Lifetime::KeepAlive, [](state::Ref &ref) {
        return std::make_shared<const AssessmentsRepository>(ref.watch(apiClientProvider));
    });

const state::Provider<std::shared_ptr<const PrescriptionsRepository>> prescriptionsRepositoryProvider(
    "prescriptionsRepositoryProvider", state::Lifetime::KeepAlive, [](state::Ref &ref) {
        return std::make_shared<const PrescriptionsRepository>(ref.watch(apiClientProvider));
    });

} // namespace voqa
