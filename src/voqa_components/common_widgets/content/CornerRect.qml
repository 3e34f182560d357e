import QtQuick

// A rectangle whose top and bottom corner pairs are rounded or square independently.
Item {
    id: root

    property color color: "white"
    property real radius: 0
    property bool roundTop: true
    property bool roundBottom: true

    Rectangle {
        anchors.fill: parent
        radius: Math.min(root.radius, height / 2, width / 2)
        color: root.color
    }
    Rectangle {
        objectName: "squareTop"
        visible: !root.roundTop && root.radius > 0
        width: parent.width
        height: Math.min(root.radius, parent.height)
        color: root.color
    }
    Rectangle {
        objectName: "squareBottom"
        visible: !root.roundBottom && root.radius > 0
        y: parent.height - height
        width: parent.width
        height: Math.min(root.radius, parent.height)
        color: root.color
    }
}
