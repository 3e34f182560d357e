#include "voqa_components/theme/text_theme.h"

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

const std::array<TextSlotInfo, kTextSlotCount> &textSlots() {
#define VOQA_TEXT_SLOT_INFO(name, hostKey, size, weight) {#name, hostKey, size, weight},
    static const std::array<TextSlotInfo, kTextSlotCount> slotTable{{VOQA_TEXT_SLOTS(VOQA_TEXT_SLOT_INFO)}};
#undef VOQA_TEXT_SLOT_INFO
    return slotTable;
}

std::optional<std::string> TextStyle::familyPath() const {
    if (!fontFamily)
        return std::nullopt;
    if (package)
        return "packages/" + *package + "/" + *fontFamily;
    return fontFamily;
}

TextStyle getTextStyle(const Json &hostStyle) {
    if (!hostStyle.is_object())
        throw std::invalid_argument("a text style must be an object");
    TextStyle style;
    style.package = kWidgetPackage;
    if (auto it = hostStyle.find("font"); it != hostStyle.end() && !it->is_null()) {
        if (!it->is_string())
            throw std::invalid_argument("\"font\" must be a text");
        style.fontFamily = it->get<std::string>();
    }
    style.fontWeight = 400;
    if (auto it = hostStyle.find("weight"); it != hostStyle.end() && !it->is_null()) {
        if (!it->is_number_integer())
            throw std::invalid_argument("\"weight\" must be an integer");
        const auto w = it->get<std::int64_t>();
        if (w >= 100 && w <= 900 && w % 100 == 0)
            style.fontWeight = int(w);
    }
    if (auto it = hostStyle.find("size"); it != hostStyle.end() && !it->is_null()) {
        if (!it->is_number_integer())
            throw std::invalid_argument("\"size\" must be an integer");
        // Fonts take pixel sizes as an int: a size no screen can show is left unset, as if absent, so
        // the text keeps the ambient size. Compared as the type it arrived in, so nothing wraps.
        const auto within = [](auto size) { return size >= kMinTextSize && size <= kMaxTextSize; };
        if (it->is_number_unsigned() ? within(it->get<std::uint64_t>()) : within(it->get<std::int64_t>()))
            style.fontSize = double(it->get<std::int64_t>());
    }
    return style;
}

TextTheme textThemeFrom(const Json *textStyles) {
    TextTheme theme;
    const auto &slotTable = textSlots();
    for (std::size_t i = 0; i < slotTable.size(); ++i) {
        TextStyle def;
        def.fontFamily = "Montserrat";
        def.package = kWidgetPackage;
        def.fontSize = slotTable[i].defaultSize;
        def.fontWeight = slotTable[i].defaultWeight;
        theme.styles[i] = def;
        if (!textStyles || !textStyles->is_object())
            continue;
        auto it = textStyles->find(slotTable[i].hostKey);
        if (it == textStyles->end() || it->is_null())
            continue;
        try {
            theme.styles[i] = getTextStyle(*it);
        } catch (const std::invalid_argument &) {
            // Malformed host value: keep the slot's default.
        }
    }
    return theme;
}

TextTheme TextThemeNotifier::build() {
    auto styles = ref().select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.textStyles; });
    return textThemeFrom(styles.get());
}

} // namespace voqa
