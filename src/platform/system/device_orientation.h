#pragma once

namespace voqa::system {

// Orientations of the device, named from the position of its top edge.
enum class DeviceOrientation {
    portraitUp,
    landscapeLeft,
    portraitDown,
    landscapeRight,
};

} // namespace voqa::system
