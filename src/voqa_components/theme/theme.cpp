#include "voqa_components/theme/theme.h"

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

namespace {

// An optional colour the host left out is an invalid colour.
QColor qmlColor(const std::optional<Color> &c) {
    return c ? toQColor(*c) : QColor();
}
QColor qmlColor(Color c) {
    return toQColor(c);
}

} // namespace

ThemeColors ThemeColors::from(const ColorTheme &theme) {
    ThemeColors colors;
#define VOQA_READ_COLOR(name, ...) colors.name = qmlColor(theme.name);
#define VOQA_SKIP(...)
    VOQA_COLOR_THEME_FIELDS(VOQA_READ_COLOR, VOQA_READ_COLOR, VOQA_READ_COLOR, VOQA_SKIP)
#undef VOQA_READ_COLOR
#undef VOQA_SKIP
    return colors;
}

ThemeFonts ThemeFonts::from(const TextTheme &theme) {
    ThemeFonts fonts;
#define VOQA_READ_FONT(name, ...) fonts.name = toQFont(theme[TextSlot::name]);
    VOQA_TEXT_SLOTS(VOQA_READ_FONT)
#undef VOQA_READ_FONT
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
