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

// The colour theme's fields in their order, each written once: ColorTheme and its table below, and the
// colours QML reads (ThemeColors), follow from this list.
//   COLOR(name, host key, default)
//   SHADE(name, host key, default, colour): a light shade; when the host gives none, a tenth of the colour
//   OPTIONAL_COLOR(name, host key): unset when the host gives none
//   FLAG(name, host key, default)
#define VOQA_COLOR_THEME_FIELDS(COLOR, SHADE, OPTIONAL_COLOR, FLAG)                                          \
    COLOR(voqaBeige, "voqa_beige", 0xFFF9F7F4)                                                               \
    COLOR(voqaNavy, "voqa_navy", 0xFF172957)                                                                 \
    COLOR(voqaBlack, "voqa_black", 0xFF4F4F4F)                                                               \
    COLOR(prescriptions, "prescriptions", 0xFF38BFA7)                                                        \
    SHADE(prescriptionsLight, "prescriptions_light", 0x1A38BFA7, prescriptions)                              \
    COLOR(assessments, "assessments", 0xFF3E66B9)                                                            \
    SHADE(assessmentsLight, "assessments_light", 0x1A3E66B9, assessments)                                    \
    COLOR(session, "session_builder", 0xFFF58E65)                                                            \
    SHADE(sessionLight, "session_builder_light", 0x1AF58E65, session)                                        \
    COLOR(iconsColor, "icons_color", 0xFF172957)                                                             \
    FLAG(hideDropShadow, "hide_drop_shadow", false)                                                          \
    OPTIONAL_COLOR(buttonBackgroundColor, "button_background_color")                                         \
    OPTIONAL_COLOR(sliderInputColor, "slider_input_color")                                                   \
    OPTIONAL_COLOR(sliderInputBackgroundColor, "slider_input_background_color")                              \
    OPTIONAL_COLOR(sliderInputIconColor, "slider_input_icon_color")

// The members and the table rows the list gives.
#define VOQA_COLOR_MEMBER(name, hostKey, byDefault, ...) Color name = byDefault;
#define VOQA_OPTIONAL_COLOR_MEMBER(name, hostKey) std::optional<Color> name;
#define VOQA_FLAG_MEMBER(name, hostKey, byDefault) bool name = byDefault;
#define VOQA_FIELD(name, hostKey, ...) colorThemeField(#name, hostKey, &ColorTheme::name),
#define VOQA_SHADE_FIELD(name, hostKey, byDefault, colour)                                                   \
    colorThemeField(#name, hostKey, &ColorTheme::name, &ColorTheme::colour),

struct ColorTheme {
    VOQA_COLOR_THEME_FIELDS(VOQA_COLOR_MEMBER, VOQA_COLOR_MEMBER, VOQA_OPTIONAL_COLOR_MEMBER,
                            VOQA_FLAG_MEMBER)

    static constexpr std::string_view typeName = "ColorTheme";
    static constexpr auto fields() {
        return std::tuple{VOQA_COLOR_THEME_FIELDS(VOQA_FIELD, VOQA_SHADE_FIELD, VOQA_FIELD, VOQA_FIELD)};
    }
    bool operator==(const ColorTheme &) const = default;
    std::size_t hash() const { return json::hashModel(*this); }
    // Colours as "Color(0xaarrggbb)".
    std::string toString() const;
};

#undef VOQA_COLOR_MEMBER
#undef VOQA_OPTIONAL_COLOR_MEMBER
#undef VOQA_FLAG_MEMBER
#undef VOQA_FIELD
#undef VOQA_SHADE_FIELD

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
