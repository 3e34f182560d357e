#pragma once

namespace voqa::channel {
class BinaryMessenger;
}
namespace voqa::system {
class SystemNavigator;
}

namespace voqa {

// What the host hands the module when it starts it: the messenger of the host channel and the way to
// close the module's view. Set once by the entry function, before anything reads it.
struct ModulePlatform {
    channel::BinaryMessenger *messenger = nullptr;
    system::SystemNavigator *navigator = nullptr;

    static ModulePlatform &instance();
};

} // namespace voqa
