import QtQuick
import Qt5Compat.GraphicalEffects

// The shadow of a Shadow that follows its content's shape. Kept in its own file so the effects module
// is loaded only when such a shadow is shown.
DropShadow {
    property Shadow owner: null
    horizontalOffset: owner ? owner.offsetX : 0
    verticalOffset: owner ? owner.offsetY : 0
    radius: owner ? owner.blur : 0
    samples: Math.ceil(radius) * 2 + 1
    color: owner ? owner.color : "transparent"
    transparentBorder: true
}
