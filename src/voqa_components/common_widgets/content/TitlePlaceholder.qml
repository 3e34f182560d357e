import QtQuick

// Loading skeleton of a page title: a bar `width` wide over a shorter one, centred, drawn white.
Item {
    id: root

    property real barWidth: 200

    implicitWidth: Math.max(barWidth, 100) + 32
    implicitHeight: 24 + 8 + 12

    Column {
        x: 16
        width: parent.width - 32

        Rectangle {
            objectName: "titleBar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.barWidth
            height: 24
            color: "white"
        }
        Item { width: 1; height: 8 }
        Rectangle {
            objectName: "subtitleBar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 12
            color: "white"
        }
    }
}
