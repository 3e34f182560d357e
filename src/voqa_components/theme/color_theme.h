#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/json/value_model.h"
#include "platform/state/state.h"
#include "voqa_components/theme/colors.h"

namespace voqa {

struct ColorTheme;

// One field of the colour theme: its name (in the text form, and the property of ThemeColors that QML
// reads), its key in the host's "colors" map and, for a light shade, the colour whose tenth it is when
// the host gives none.
template <class T> struct ColorThemeField {
    std::string_view name;
    std::string_view hostKey;
    T ColorTheme::*member;
    Color ColorTheme::*lightOf = nullptr;
};

template <class T>
constexpr auto colorThemeField(std::string_view name, std::string_view hostKey, T ColorTheme::*member,
                               Color ColorTheme::*lightOf = nullptr) {
    return ColorThemeField<T>{name, hostKey, member, lightOf};
}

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

    // A light shade follows the colour it is a shade of.
    static constexpr std::string_view typeName = "ColorTheme";
    static constexpr auto fields() {
        using T = ColorTheme;
        return std::tuple{
            colorThemeField("voqaBeige", "voqa_beige", &T::voqaBeige),
            colorThemeField("voqaNavy", "voqa_navy", &T::voqaNavy),
            colorThemeField("voqaBlack", "voqa_black", &T::voqaBlack),
            colorThemeField("prescriptions", "prescriptions", &T::prescriptions),
            colorThemeField("prescriptionsLight", "prescriptions_light", &T::prescriptionsLight,
                            &T::prescriptions),
            colorThemeField("assessments", "assessments", &T::assessments),
            colorThemeField("assessmentsLight", "assessments_light", &T::assessmentsLight, &T::assessments),
            colorThemeField("session", "session_builder", &T::session),
            colorThemeField("sessionLight", "session_builder_light", &T::sessionLight, &T::session),
            colorThemeField("iconsColor", "icons_color", &T::iconsColor),
            colorThemeField("hideDropShadow", "hide_drop_shadow", &T::hideDropShadow),
            colorThemeField("buttonBackgroundColor", "button_background_color", &T::buttonBackgroundColor),
            colorThemeField("sliderInputColor", "slider_input_color", &T::sliderInputColor),
            colorThemeField("sliderInputBackgroundColor", "slider_input_background_color",
                            &T::sliderInputBackgroundColor),
            colorThemeField("sliderInputIconColor", "slider_input_icon_color", &T::sliderInputIconColor),
        };
    }
    bool operator==(const ColorTheme &) const = default;
    std::size_t hash() const { return json::hashModel(*this); }
    // Colours as "Color(0xaarrggbb)".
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
