#pragma once

// The VoqaApi client and the two repositories on it, rebuilt together whenever the module keys change.

#include "assessments_repository/assessments_repository.h"
#include "platform/state/state.h"
#include "prescriptions_repository/prescriptions_repository.h"
#include "voqa_api/voqa_api.h"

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

} // namespace voqa
