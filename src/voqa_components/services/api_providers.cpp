#include "voqa_components/services/api_providers.h"

#include "voqa_components/persistence/module_keys.h"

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

} // namespace voqa
