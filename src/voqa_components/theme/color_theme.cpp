#include "voqa_components/theme/color_theme.h"

#include <QString>

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

namespace {

std::optional<Color> hostColor(const Json *colors, std::string_view key) {
    if (!colors || !colors->is_object())
        return std::nullopt;
    auto it = colors->find(std::string(key));
    if (it == colors->end() || it->is_null() || !it->is_string())
        return std::nullopt;
    try {
        return toMaterialColor(colorFromHex(it->get<std::string>())).value;
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

// A colour in the text form.
struct ShownColor {
    Color value;
    std::string toString() const {
        return "Color(0x" + QString::number(value, 16).rightJustified(8, QLatin1Char('0')).toStdString() +
               ")";
    }
};
ShownColor shown(Color c) {
    return {c};
}
std::optional<ShownColor> shown(const std::optional<Color> &c) {
    return c ? std::optional<ShownColor>(ShownColor{*c}) : std::nullopt;
}
bool shown(bool value) {
    return value;
}

// A colour the host gives replaces the default; a light shade it leaves out is a tenth of its colour.
void pick(const Json *colors, ColorTheme &theme, const ColorThemeField<Color> &field) {
    if (auto c = hostColor(colors, field.hostKey))
        theme.*field.member = *c;
    else if (field.lightOf)
        theme.*field.member = withOpacity(theme.*field.lightOf, 0.1);
}
void pick(const Json *colors, ColorTheme &theme, const ColorThemeField<std::optional<Color>> &field) {
    theme.*field.member = hostColor(colors, field.hostKey);
}
void pick(const Json *colors, ColorTheme &theme, const ColorThemeField<bool> &field) {
    if (!colors || !colors->is_object())
        return;
    auto it = colors->find(std::string(field.hostKey));
    if (it != colors->end() && it->is_boolean())
        theme.*field.member = it->get<bool>();
}

} // namespace

ColorTheme colorThemeFrom(const Json *colors) {
    ColorTheme theme;
    // In table order, so a light shade's colour is picked before it.
    std::apply([&](const auto &...field) { (pick(colors, theme, field), ...); }, ColorTheme::fields());
    return theme;
}

ColorTheme ColorThemeNotifier::build() {
    auto colors = ref().select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.colors; });
    return colorThemeFrom(colors.get());
}

std::string ColorTheme::toString() const {
    TextForm form(typeName);
    std::apply([&](const auto &...field) { (form.field(field.name, shown(this->*field.member)), ...); },
               fields());
    return form.str();
}

} // namespace voqa
