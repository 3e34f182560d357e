#include "voqa_components/theme/color_theme.h"

#include <QString>

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

namespace {

std::optional<Color> hostColor(const Json *colors, const char *key) {
    if (!colors || !colors->is_object())
        return std::nullopt;
    auto it = colors->find(key);
    if (it == colors->end() || it->is_null() || !it->is_string())
        return std::nullopt;
    try {
        return toMaterialColor(colorFromHex(it->get<std::string>())).value;
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

std::string colorText(Color c) {
    return "Color(0x" + QString::number(c, 16).rightJustified(8, QLatin1Char('0')).toStdString() + ")";
}
std::string colorText(const std::optional<Color> &c) {
    return c ? colorText(*c) : "null";
}

} // namespace

ColorTheme colorThemeFrom(const Json *colors) {
    ColorTheme t;
    auto pick = [&](const char *key, Color &field) {
        if (auto c = hostColor(colors, key))
            field = *c;
    };
    pick("voqa_beige", t.voqaBeige);
    pick("voqa_navy", t.voqaNavy);
    pick("voqa_black", t.voqaBlack);
    pick("prescriptions", t.prescriptions);
    t.prescriptionsLight =
        hostColor(colors, "prescriptions_light").value_or(withOpacity(t.prescriptions, 0.1));
    pick("assessments", t.assessments);
    t.assessmentsLight = hostColor(colors, "assessments_light").value_or(withOpacity(t.assessments, 0.1));
    pick("session_builder", t.session);
    t.sessionLight = hostColor(colors, "session_builder_light").value_or(withOpacity(t.session, 0.1));
    pick("icons_color", t.iconsColor);
    if (colors && colors->is_object()) {
        auto it = colors->find("hide_drop_shadow");
        if (it != colors->end() && it->is_boolean())
            t.hideDropShadow = it->get<bool>();
    }
    t.buttonBackgroundColor = hostColor(colors, "button_background_color");
    t.sliderInputColor = hostColor(colors, "slider_input_color");
    t.sliderInputBackgroundColor = hostColor(colors, "slider_input_background_color");
    t.sliderInputIconColor = hostColor(colors, "slider_input_icon_color");
    return t;
}

ColorTheme ColorThemeNotifier::build() {
    auto colors = ref().select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.colors; });
    return colorThemeFrom(colors.get());
}

std::size_t ColorTheme::hash() const {
    std::size_t seed = std::hash<std::string>()("ColorTheme");
    auto mix = [&seed](std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    for (Color c : {voqaBeige, voqaNavy, voqaBlack, prescriptions, prescriptionsLight, assessments,
                    assessmentsLight, session, sessionLight, iconsColor})
        mix(c);
    mix(hideDropShadow);
    for (const auto &c :
         {buttonBackgroundColor, sliderInputColor, sliderInputBackgroundColor, sliderInputIconColor})
        mix(c ? *c + 1 : 0);
    return seed;
}

std::string ColorTheme::toString() const {
    return "ColorTheme(voqaBeige: " + colorText(voqaBeige) + ", voqaNavy: " + colorText(voqaNavy) +
           ", voqaBlack: " + colorText(voqaBlack) + ", prescriptions: " + colorText(prescriptions) +
           ", prescriptionsLight: " + colorText(prescriptionsLight) +
           ", assessments: " + colorText(assessments) + ", assessmentsLight: " + colorText(assessmentsLight) +
           ", session: " + colorText(session) + ", sessionLight: " + colorText(sessionLight) +
           ", iconsColor: " + colorText(iconsColor) +
           ", hideDropShadow: " + (hideDropShadow ? "true" : "false") +
           ", buttonBackgroundColor: " + colorText(buttonBackgroundColor) +
           ", sliderInputColor: " + colorText(sliderInputColor) +
           ", sliderInputBackgroundColor: " + colorText(sliderInputBackgroundColor) +
           ", sliderInputIconColor: " + colorText(sliderInputIconColor) + ")";
}

} // namespace voqa
