#pragma once

#include <QColor>
#include <QFont>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "platform/state/state.h"
#include "voqa_components/theme/color_scheme.h"
#include "voqa_components/theme/color_theme.h"
#include "voqa_components/theme/text_theme.h"

namespace voqa {

QColor toQColor(Color c);
// A QFont for a text style; unset members take the ambient defaults (14 px, regular weight).
QFont toQFont(const TextStyle &style);

// What QML reads of the colour theme, the text theme and the application theme. One instance per QML
// engine; it follows the providers of the module's container.
class Theme : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap colors READ colors NOTIFY changed)
    Q_PROPERTY(QVariantMap fonts READ fonts NOTIFY changed)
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
    explicit Theme(QObject *parent = nullptr);

    QVariantMap colors() const { return m_colors; }
    QVariantMap fonts() const { return m_fonts; }
    bool hideDropShadow() const { return m_colorTheme.hideDropShadow; }
    QColor primaryColor() const { return m_primary; }
    ColorScheme colorScheme() const { return ColorScheme::light(m_primary); }
    QColor textColor() const { return toQColor(m_colorTheme.voqaBlack); }
    bool isAppBarTransparent() const { return m_appBarTransparent; }
    QColor appBarColor() const { return m_appBarTransparent ? QColor(Qt::transparent) : m_primary; }
    QColor appBarForeground() const { return m_appBarTransparent ? m_primary : QColor(Qt::white); }
    QFont appBarTitleFont() const { return m_appBarTitleFont; }
    int buttonElevation() const { return m_colorTheme.hideDropShadow ? 0 : 6; }

    // A font of the text theme with an optional weight override (e.g. 800), for QML bindings.
    Q_INVOKABLE QFont font(const QString &slot, int weight = 0) const;

signals:
    void changed();

protected:
    void rebuild() override;

private:
    ColorTheme m_colorTheme;
    QVariantMap m_colors;
    QVariantMap m_fonts;
    QColor m_primary;
    bool m_appBarTransparent = false;
    QFont m_appBarTitleFont;
};

} // namespace voqa
