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

// The colour theme as QML reads it (`Theme.colors.assessments`). The optional colours are invalid
// colours when the host gave none, so QML can test `.valid`.
struct ThemeColors {
    Q_GADGET
    QML_VALUE_TYPE(themeColors)
    Q_PROPERTY(QColor voqaBeige MEMBER voqaBeige CONSTANT)
    Q_PROPERTY(QColor voqaNavy MEMBER voqaNavy CONSTANT)
    Q_PROPERTY(QColor voqaBlack MEMBER voqaBlack CONSTANT)
    Q_PROPERTY(QColor prescriptions MEMBER prescriptions CONSTANT)
    Q_PROPERTY(QColor prescriptionsLight MEMBER prescriptionsLight CONSTANT)
    Q_PROPERTY(QColor assessments MEMBER assessments CONSTANT)
    Q_PROPERTY(QColor assessmentsLight MEMBER assessmentsLight CONSTANT)
    Q_PROPERTY(QColor session MEMBER session CONSTANT)
    Q_PROPERTY(QColor sessionLight MEMBER sessionLight CONSTANT)
    Q_PROPERTY(QColor iconsColor MEMBER iconsColor CONSTANT)
    Q_PROPERTY(QColor buttonBackgroundColor MEMBER buttonBackgroundColor CONSTANT)
    Q_PROPERTY(QColor sliderInputColor MEMBER sliderInputColor CONSTANT)
    Q_PROPERTY(QColor sliderInputBackgroundColor MEMBER sliderInputBackgroundColor CONSTANT)
    Q_PROPERTY(QColor sliderInputIconColor MEMBER sliderInputIconColor CONSTANT)

public:
    QColor voqaBeige;
    QColor voqaNavy;
    QColor voqaBlack;
    QColor prescriptions;
    QColor prescriptionsLight;
    QColor assessments;
    QColor assessmentsLight;
    QColor session;
    QColor sessionLight;
    QColor iconsColor;
    QColor buttonBackgroundColor;
    QColor sliderInputColor;
    QColor sliderInputBackgroundColor;
    QColor sliderInputIconColor;

    static ThemeColors from(const ColorTheme &theme);
    bool operator==(const ThemeColors &) const = default;
};

// The text theme's fifteen slots as fonts (`Theme.fonts.bodyLarge`), in the slot order.
struct ThemeFonts {
    Q_GADGET
    QML_VALUE_TYPE(themeFonts)
    Q_PROPERTY(QFont displayLarge MEMBER displayLarge CONSTANT)
    Q_PROPERTY(QFont displayMedium MEMBER displayMedium CONSTANT)
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall CONSTANT)
    Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall CONSTANT)

public:
    QFont displayLarge;
    QFont displayMedium;
    QFont displaySmall;
    QFont headlineLarge;
    QFont headlineMedium;
    QFont headlineSmall;
    QFont titleLarge;
    QFont titleMedium;
    QFont titleSmall;
    QFont bodyLarge;
    QFont bodyMedium;
    QFont bodySmall;
    QFont labelLarge;
    QFont labelMedium;
    QFont labelSmall;

    static ThemeFonts from(const TextTheme &theme);
    bool operator==(const ThemeFonts &) const = default;
};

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
