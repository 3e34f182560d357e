#pragma once

#include "platform/state/providers.h"

namespace voqa::channel {
class BinaryMessenger;
}
namespace voqa::system {
class SystemNavigator;
}

namespace voqa {

// What the host hands one run of the module when it starts it: the messenger of the host channel and the
// way to close the module's view. Each run's container is made with its own (see platformOverride).
struct ModulePlatform {
    channel::BinaryMessenger *messenger = nullptr;
    system::SystemNavigator *navigator = nullptr;
    bool operator==(const ModulePlatform &) const = default;
};

// Empty unless the container is made with a platform: such a module talks to no host.
inline const state::Provider<ModulePlatform>
    modulePlatformProvider("modulePlatformProvider", state::Lifetime::KeepAlive,
                           [](state::Ref &) { return ModulePlatform{}; });

inline state::Override platformOverride(ModulePlatform platform) {
    return modulePlatformProvider.overrideWithValue(platform);
}

} // namespace voqa
