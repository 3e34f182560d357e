#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// One box shadow: colour, offset, blur radius and spread.
struct ShadowSpec {
    Q_GADGET
    QML_VALUE_TYPE(shadowSpec)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(qreal offsetX MEMBER offsetX)
    Q_PROPERTY(qreal offsetY MEMBER offsetY)
    Q_PROPERTY(qreal blur MEMBER blur)
    Q_PROPERTY(qreal spread MEMBER spread)
public:
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    qreal spread = 0;

    bool operator==(const ShadowSpec &) const = default;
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
// Behind the pages' titles.
inline const ShadowSpec titleText{QColor::fromRgba(0x29000000), 0, 1, 2, 0};
// Behind the large timer and status texts.
inline const ShadowSpec displayText{QColor::fromRgba(0x29000000), 0, 3, 6, 0};
// The session builder's answer boxes.
inline const ShadowSpec answerBox{QColor::fromRgba(0x29000000), 0, 2, 4, 0};
// The bars of the assessment's completion chart.
inline const ShadowSpec chartBar{QColor::fromRgba(0x29000000), 2, 3, 6, 0};

// The shadow a widget carries: its own one, or the plain default when drop shadows are hidden.
inline const ShadowSpec &pick(bool hideDropShadow, const ShadowSpec &own) {
    return hideDropShadow ? plain : own;
}

// The shadows of a material surface raised to `elevation` (key, penumbra and ambient); none at 0 or below.
// Elevations between the listed levels take the level below.
QList<ShadowSpec> elevation(int elevation);

} // namespace shadows

// The shared widgets' shadows for QML: `ThemedShadow { own: Shadows.iconStatus }`.
class Shadows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(voqa::ShadowSpec plain READ plain CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec roundedButton READ roundedButton CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec roundedContainer READ roundedContainer CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec iconStatus READ iconStatus CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec slider READ slider CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec instructionDot READ instructionDot CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec checkboxTile READ checkboxTile CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec controlsCard READ controlsCard CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec tileCollapsed READ tileCollapsed CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec tileExpanded READ tileExpanded CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec dashboardIcon READ dashboardIcon CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec titleText READ titleText CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec displayText READ displayText CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec answerBox READ answerBox CONSTANT)
    Q_PROPERTY(voqa::ShadowSpec chartBar READ chartBar CONSTANT)

public:
    explicit Shadows(QObject *parent = nullptr) : QObject(parent) {}

    ShadowSpec plain() const { return shadows::plain; }
    ShadowSpec roundedButton() const { return shadows::roundedButton; }
    ShadowSpec roundedContainer() const { return shadows::roundedContainer; }
    ShadowSpec iconStatus() const { return shadows::iconStatus; }
    ShadowSpec slider() const { return shadows::slider; }
    ShadowSpec instructionDot() const { return shadows::instructionDot; }
    ShadowSpec checkboxTile() const { return shadows::checkboxTile; }
    ShadowSpec controlsCard() const { return shadows::controlsCard; }
    ShadowSpec tileCollapsed() const { return shadows::tileCollapsed; }
    ShadowSpec tileExpanded() const { return shadows::tileExpanded; }
    ShadowSpec dashboardIcon() const { return shadows::dashboardIcon; }
    ShadowSpec titleText() const { return shadows::titleText; }
    ShadowSpec displayText() const { return shadows::displayText; }
    ShadowSpec answerBox() const { return shadows::answerBox; }
    ShadowSpec chartBar() const { return shadows::chartBar; }

    // The shadows of a material surface at `level`, each a ShadowSpec.
    Q_INVOKABLE QVariantList elevation(int level) const;
};

} // namespace voqa
