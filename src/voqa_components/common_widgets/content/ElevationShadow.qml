pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// The shadows of a material surface (a card) at an elevation, around a rounded box of this item's size.
// Give it z -1 inside the surface, or place it before the surface.
Item {
    id: root

    property int elevation: 0
    property real radius: 0

    Repeater {
        model: Shadows.elevation(root.elevation)
        delegate: BoxShadow {
            required property shadowSpec modelData
            anchors.fill: parent
            color: modelData.color
            offsetX: modelData.offsetX
            offsetY: modelData.offsetY
            blur: modelData.blur
            spread: modelData.spread
            radius: root.radius
        }
    }
}
