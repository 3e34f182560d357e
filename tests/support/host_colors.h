#pragma once

#include <memory>

#include "platform/state/container.h"
#include "voqa_components/persistence/module_keys.h"

namespace voqa::test {

// Sends a "colors" map as the host would, e.g. {"hide_drop_shadow": true}.
inline void sendColors(state::Container &container, const Json &colors) {
    ModuleKeysUpdate update;
    update.colors = std::make_shared<const Json>(colors);
    container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
}

} // namespace voqa::test
