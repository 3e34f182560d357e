#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/state/state.h"
#include "voqa_components/theme/colors.h"

namespace voqa {

struct ColorTheme {
    Color voqaBeige = 0xFFF9F7F4;
    Color voqaNavy = 0xFF172957;
    Color voqaBlack = 0xFF4F4F4F;
    Color prescriptions = 0xFF38BFA7;
    Color prescriptionsLight = 0x1A38BFA7;
    Color assessments = 0xFF3E66B9;
    Color assessmentsLight = 0x1A3E66B9;
    Color session = 0xFFF58E65;
    Color sessionLight = 0x1AF58E65;
    Color iconsColor = 0xFF172957;
    bool hideDropShadow = false;
    std::optional<Color> buttonBackgroundColor;
    std::optional<Color> sliderInputColor;
    std::optional<Color> sliderInputBackgroundColor;
    std::optional<Color> sliderInputIconColor;

    bool operator==(const ColorTheme &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

class ColorThemeNotifier : public state::Notifier<ColorTheme> {
public:
    ColorTheme build() override;
};

// The colour theme from the host's "colors" map (an empty or absent map gives the defaults). A value
// of the wrong type or a colour that is not hexadecimal falls back to that field's default.
ColorTheme colorThemeFrom(const nlohmann::ordered_json *colors);

inline const state::NotifierProvider<ColorThemeNotifier>
    colorThemeNotifierProvider("colorThemeNotifierProvider", state::Lifetime::KeepAlive);

} // namespace voqa
