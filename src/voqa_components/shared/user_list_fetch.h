#pragma once

// The body shared by the per-user lists: the user id is the only key they follow.

#include "platform/state/state.h"
#include "voqa_components/persistence/module_keys.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>

namespace voqa {

// Selects the user id, reads (does not watch) the repository and returns fetch(repository, userId). The
// container brings the repository up to date before the read, so it matches the keys of the same message.
template <typename T, typename Repository, typename Fetch>
QCoro::Task<T> fetchUserList(state::Ref &ref,
                             const state::Provider<std::shared_ptr<const Repository>> &repositoryProvider,
                             Fetch fetch) {
    const std::string userId =
        ref.select(moduleKeysManagerProvider, [](const ModuleKeys &keys) { return keys.userId; });
    const std::shared_ptr<const Repository> repository = ref.read(repositoryProvider);
    co_return co_await fetch(*repository, userId);
}

} // namespace voqa
