pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects

// Its children clipped to rounded corners with anti-aliasing. They are drawn through a layer and stay
// visible items, so a video or a spinner inside keeps playing (a hidden mask source would stop them).
Item {
    id: root

    property real radius: 10
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: mask
        }
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        antialiasing: true
        visible: false
    }
}
