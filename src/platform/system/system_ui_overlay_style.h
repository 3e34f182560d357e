#pragma once

#include <QColor>
#include <optional>

namespace voqa::system {

enum class Brightness { dark, light };

// A request for the system bars' look; unset members leave that part of the bars as it is.
struct SystemUiOverlayStyle {
    std::optional<QColor> systemNavigationBarColor;
    std::optional<QColor> systemNavigationBarDividerColor;
    std::optional<Brightness> systemNavigationBarIconBrightness;
    std::optional<bool> systemNavigationBarContrastEnforced;
    std::optional<QColor> statusBarColor;
    std::optional<Brightness> statusBarBrightness;
    std::optional<Brightness> statusBarIconBrightness;
    std::optional<bool> systemStatusBarContrastEnforced;

    friend bool operator==(const SystemUiOverlayStyle &, const SystemUiOverlayStyle &) = default;
};

} // namespace voqa::system
