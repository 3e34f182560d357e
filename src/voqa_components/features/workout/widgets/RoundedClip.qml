import QtQuick
import Qt5Compat.GraphicalEffects

// Its children clipped to rounded corners with anti-aliasing.
Item {
    id: root

    property real radius: 10
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
        visible: false
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: root.radius
        antialiasing: true
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: holder
        maskSource: mask
    }
}
