#pragma once

#include <QColor>
#include <QFont>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "platform/state/state.h"
#include "voqa_components/theme/color_scheme.h"
#include "voqa_components/theme/color_theme.h"
#include "voqa_components/theme/qt_style.h"
#include "voqa_components/theme/text_theme.h"

namespace voqa {

// A typed QML property and the member it reads, one for each row of a field list (moc expands the list).
#define VOQA_QML_COLOR(name, ...) Q_PROPERTY(QColor name MEMBER name CONSTANT) QColor name;
#define VOQA_QML_FONT(name, ...) Q_PROPERTY(QFont name MEMBER name CONSTANT) QFont name;
#define VOQA_QML_NONE(...)

// The colours of the colour theme as QML reads them (`Theme.colors.assessments`). The optional colours
// are invalid colours when the host gave none, so QML can test `.valid`.
struct ThemeColors {
    Q_GADGET
    QML_VALUE_TYPE(themeColors)

public:
    VOQA_COLOR_THEME_FIELDS(VOQA_QML_COLOR, VOQA_QML_COLOR, VOQA_QML_COLOR, VOQA_QML_NONE)

    static ThemeColors from(const ColorTheme &theme);
    bool operator==(const ThemeColors &) const = default;
};

// The text theme's slots as fonts (`Theme.fonts.bodyLarge`).
struct ThemeFonts {
    Q_GADGET
    QML_VALUE_TYPE(themeFonts)

public:
    VOQA_TEXT_SLOTS(VOQA_QML_FONT)

    static ThemeFonts from(const TextTheme &theme);
    bool operator==(const ThemeFonts &) const = default;
};

#undef VOQA_QML_COLOR
#undef VOQA_QML_FONT
#undef VOQA_QML_NONE

// What QML reads of the colour theme, the text theme and the application theme. One instance per QML
// engine; it follows the providers of the module's container.
class Theme : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(voqa::ThemeColors colors READ colors NOTIFY changed)
    Q_PROPERTY(voqa::ThemeFonts fonts READ fonts NOTIFY changed)
    Q_PROPERTY(bool hideDropShadow READ hideDropShadow NOTIFY changed)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY changed)
    Q_PROPERTY(voqa::ColorScheme colorScheme READ colorScheme NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(bool isAppBarTransparent READ isAppBarTransparent NOTIFY changed)
    Q_PROPERTY(QColor appBarColor READ appBarColor NOTIFY changed)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
    Q_PROPERTY(QFont appBarTitleFont READ appBarTitleFont NOTIFY changed)
    Q_PROPERTY(int buttonElevation READ buttonElevation NOTIFY changed)
public:
    // The engine's singleton follows the container of that engine's run (made only through here).
    static Theme *create(QQmlEngine *engine, QJSEngine *);

    ThemeColors colors() const { return m_colors; }
    ThemeFonts fonts() const { return m_fonts; }
    bool hideDropShadow() const { return m_colorTheme.hideDropShadow; }
    QColor primaryColor() const { return m_primary; }
    ColorScheme colorScheme() const { return ColorScheme::light(m_primary); }
    QColor textColor() const { return toQColor(m_colorTheme.voqaBlack); }
    bool isAppBarTransparent() const { return m_appBarTransparent; }
    QColor appBarColor() const { return m_appBarTransparent ? QColor(Qt::transparent) : m_primary; }
    QColor appBarForeground() const { return m_appBarTransparent ? m_primary : QColor(Qt::white); }
    QFont appBarTitleFont() const { return m_appBarTitleFont; }
    int buttonElevation() const { return m_colorTheme.hideDropShadow ? 0 : 6; }

    // A font of the text theme at another weight (e.g. 800): `Theme.weighted(Theme.fonts.bodyLarge, 800)`.
    Q_INVOKABLE QFont weighted(QFont font, int weight) const;

signals:
    void changed();

protected:
    void rebuild() override;

private:
    explicit Theme(QObject *parent);
    ColorTheme m_colorTheme;
    ThemeColors m_colors;
    ThemeFonts m_fonts;
    QColor m_primary;
    bool m_appBarTransparent = false;
    QFont m_appBarTitleFont;
};

} // namespace voqa
