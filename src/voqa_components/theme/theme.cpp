#include "voqa_components/theme/theme.h"

#include <array>

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

namespace {

// The fonts in the order of the text theme's slots.
constexpr std::array<QFont ThemeFonts::*, kTextSlotCount> kFontSlots = {
    &ThemeFonts::displayLarge,  &ThemeFonts::displayMedium,  &ThemeFonts::displaySmall,
    &ThemeFonts::headlineLarge, &ThemeFonts::headlineMedium, &ThemeFonts::headlineSmall,
    &ThemeFonts::titleLarge,    &ThemeFonts::titleMedium,    &ThemeFonts::titleSmall,
    &ThemeFonts::bodyLarge,     &ThemeFonts::bodyMedium,     &ThemeFonts::bodySmall,
    &ThemeFonts::labelLarge,    &ThemeFonts::labelMedium,    &ThemeFonts::labelSmall,
};

QColor optionalColor(const std::optional<Color> &c) {
    return c ? toQColor(*c) : QColor();
}

} // namespace

ThemeColors ThemeColors::from(const ColorTheme &c) {
    return {
        .voqaBeige = toQColor(c.voqaBeige),
        .voqaNavy = toQColor(c.voqaNavy),
        .voqaBlack = toQColor(c.voqaBlack),
        .prescriptions = toQColor(c.prescriptions),
        .prescriptionsLight = toQColor(c.prescriptionsLight),
        .assessments = toQColor(c.assessments),
        .assessmentsLight = toQColor(c.assessmentsLight),
        .session = toQColor(c.session),
        .sessionLight = toQColor(c.sessionLight),
        .iconsColor = toQColor(c.iconsColor),
        .buttonBackgroundColor = optionalColor(c.buttonBackgroundColor),
        .sliderInputColor = optionalColor(c.sliderInputColor),
        .sliderInputBackgroundColor = optionalColor(c.sliderInputBackgroundColor),
        .sliderInputIconColor = optionalColor(c.sliderInputIconColor),
    };
}

ThemeFonts ThemeFonts::from(const TextTheme &theme) {
    ThemeFonts fonts;
    for (std::size_t i = 0; i < kFontSlots.size(); ++i)
        fonts.*kFontSlots[i] = toQFont(theme.styles[i]);
    return fonts;
}

Theme::Theme(QObject *parent) : ViewModel(parent) {}

Theme *Theme::create(QQmlEngine *engine, QJSEngine *) {
    auto *theme = new Theme(nullptr);
    if (state::Container *container = state::Container::of(engine))
        theme->useContainer(container);
    if (theme->hasContainer())
        theme->start();
    return theme;
}

QFont Theme::weighted(QFont font, int weight) const {
    font.setWeight(QFont::Weight(weight));
    return font;
}

void Theme::rebuild() {
    m_colorTheme = watch(colorThemeNotifierProvider);
    const TextTheme text = watch(textThemeNotifierProvider);
    const auto primaryText =
        select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.primaryColor; });
    m_appBarTransparent =
        select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.isAppBarTransparent; });
    const auto family = select(moduleKeysManagerProvider, [](const ModuleKeys &k) { return k.fontFamily; });

    try {
        m_primary = toQColor(colorFromHex(primaryText));
    } catch (const FormatException &) {
        m_primary = toQColor(colorFromHex(ModuleKeys{}.primaryColor));
    }

    m_colors = ThemeColors::from(m_colorTheme);
    m_fonts = ThemeFonts::from(text);

    TextStyle title = text[TextSlot::labelMedium];
    title.fontFamily = family;
    m_appBarTitleFont = toQFont(title);
    emit changed();
}

} // namespace voqa
