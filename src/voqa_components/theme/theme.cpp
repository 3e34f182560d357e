#include "voqa_components/theme/theme.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "voqa_components/persistence/module_keys.h"

namespace voqa {

QColor toQColor(Color c) {
    return QColor::fromRgba(c);
}

QFont toQFont(const TextStyle &style) {
    QFont font = QGuiApplication::font();
    // Packaged fonts are registered under their own family name; an unknown one shows the default.
    if (style.fontFamily && QFontDatabase::hasFamily(QString::fromStdString(*style.fontFamily)))
        font.setFamily(QString::fromStdString(*style.fontFamily));
    font.setPixelSize(int(style.fontSize.value_or(14.0)));
    font.setWeight(QFont::Weight(style.fontWeight.value_or(400)));
    return font;
}

Theme::Theme(QObject *parent) : ViewModel(parent) {
    if (state::Container::root())
        start();
}

QFont Theme::font(const QString &slot, int weight) const {
    QFont f = m_fonts.value(slot).value<QFont>();
    if (weight > 0)
        f.setWeight(QFont::Weight(weight));
    return f;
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

    const ColorTheme &c = m_colorTheme;
    m_colors = {
        {"voqaBeige", toQColor(c.voqaBeige)},
        {"voqaNavy", toQColor(c.voqaNavy)},
        {"voqaBlack", toQColor(c.voqaBlack)},
        {"prescriptions", toQColor(c.prescriptions)},
        {"prescriptionsLight", toQColor(c.prescriptionsLight)},
        {"assessments", toQColor(c.assessments)},
        {"assessmentsLight", toQColor(c.assessmentsLight)},
        {"session", toQColor(c.session)},
        {"sessionLight", toQColor(c.sessionLight)},
        {"iconsColor", toQColor(c.iconsColor)},
    };
    auto optional = [this](const char *name, const std::optional<Color> &color) {
        m_colors.insert(name, color ? QVariant(toQColor(*color)) : QVariant());
    };
    optional("buttonBackgroundColor", c.buttonBackgroundColor);
    optional("sliderInputColor", c.sliderInputColor);
    optional("sliderInputBackgroundColor", c.sliderInputBackgroundColor);
    optional("sliderInputIconColor", c.sliderInputIconColor);

    m_fonts.clear();
    const auto &slotTable = textSlots();
    for (std::size_t i = 0; i < slotTable.size(); ++i)
        m_fonts.insert(slotTable[i].name, toQFont(text.styles[i]));

    TextStyle title = text[TextSlot::labelMedium];
    title.fontFamily = family;
    m_appBarTitleFont = toQFont(title);
    emit changed();
}

} // namespace voqa
