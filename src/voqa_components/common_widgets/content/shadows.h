#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// One box shadow: colour, offset, blur radius and spread.
struct ShadowSpec {
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    qreal spread = 0;

    bool operator==(const ShadowSpec &) const = default;
    // {color, offsetX, offsetY, blur, spread}, as the QML shadow items take it.
    QVariantMap toMap() const;
    static ShadowSpec fromMap(const QVariantMap &map);
};

namespace shadows {

// The plain default shadow: black, no offset, blur or spread; it lies under its box and stays hidden.
inline const ShadowSpec plain{QColor::fromRgba(0xFF000000)};
inline const ShadowSpec roundedButton{QColor::fromRgba(0x14000000), 0, 3, 6, 0};
inline const ShadowSpec roundedContainer{QColor::fromRgba(0x29000000), 2, 3, 6, 0};
inline const ShadowSpec iconStatus{QColor::fromRgba(0x29000000), 0, 3, 6, 0};
inline const ShadowSpec slider{QColor::fromRgba(0x29000000), 0, 3, 6, 0};
inline const ShadowSpec instructionDot{QColor::fromRgba(0x29000000), 0, 2, 4, 0};
inline const ShadowSpec checkboxTile{QColor::fromRgba(0x14000000), 0, 3, 6, 0};
inline const ShadowSpec controlsCard{QColor::fromRgba(0x29000000), 2, 3, 6, 0};
inline const ShadowSpec tileCollapsed{QColor::fromRgba(0x29000000), 2, 3, 6, 0};
inline const ShadowSpec tileExpanded{QColor::fromRgba(0x29000000), 4, 6, 12, 0};
// The dashboard's icon circles and the directory's cards.
inline const ShadowSpec dashboardIcon{QColor::fromRgba(0x29000000), 0, 3, 6, 0};

// The shadow a widget carries: its own one, or the plain default when drop shadows are hidden.
inline const ShadowSpec &pick(bool hideDropShadow, const ShadowSpec &own) {
    return hideDropShadow ? plain : own;
}

// The shadows of a material surface raised to `elevation` (key, penumbra and ambient); none at 0 or below.
// Elevations between the listed levels take the level below.
QList<ShadowSpec> elevation(int elevation);

} // namespace shadows

// The shared widgets' shadows for QML: `Shadows.pick(Theme.hideDropShadow, Shadows.iconStatus)`.
class Shadows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap plain READ plain CONSTANT)
    Q_PROPERTY(QVariantMap roundedButton READ roundedButton CONSTANT)
    Q_PROPERTY(QVariantMap roundedContainer READ roundedContainer CONSTANT)
    Q_PROPERTY(QVariantMap iconStatus READ iconStatus CONSTANT)
    Q_PROPERTY(QVariantMap slider READ slider CONSTANT)
    Q_PROPERTY(QVariantMap instructionDot READ instructionDot CONSTANT)
    Q_PROPERTY(QVariantMap checkboxTile READ checkboxTile CONSTANT)
    Q_PROPERTY(QVariantMap controlsCard READ controlsCard CONSTANT)
    Q_PROPERTY(QVariantMap tileCollapsed READ tileCollapsed CONSTANT)
    Q_PROPERTY(QVariantMap tileExpanded READ tileExpanded CONSTANT)
    Q_PROPERTY(QVariantMap dashboardIcon READ dashboardIcon CONSTANT)

public:
    explicit Shadows(QObject *parent = nullptr) : QObject(parent) {}

    QVariantMap plain() const { return shadows::plain.toMap(); }
    QVariantMap roundedButton() const { return shadows::roundedButton.toMap(); }
    QVariantMap roundedContainer() const { return shadows::roundedContainer.toMap(); }
    QVariantMap iconStatus() const { return shadows::iconStatus.toMap(); }
    QVariantMap slider() const { return shadows::slider.toMap(); }
    QVariantMap instructionDot() const { return shadows::instructionDot.toMap(); }
    QVariantMap checkboxTile() const { return shadows::checkboxTile.toMap(); }
    QVariantMap controlsCard() const { return shadows::controlsCard.toMap(); }
    QVariantMap tileCollapsed() const { return shadows::tileCollapsed.toMap(); }
    QVariantMap tileExpanded() const { return shadows::tileExpanded.toMap(); }
    QVariantMap dashboardIcon() const { return shadows::dashboardIcon.toMap(); }

    Q_INVOKABLE QVariantMap pick(bool hideDropShadow, const QVariantMap &own) const;
    // A list of shadow maps for a material surface at `level`.
    Q_INVOKABLE QVariantList elevation(int level) const;
};

} // namespace voqa
