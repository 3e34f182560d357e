import QtQuick

// Loading skeleton of a list row: an 80 by 80 picture and two text bars, drawn white for a shimmer.
Item {
    implicitWidth: 16 + 80 + 12 + 200 + 16
    implicitHeight: 108 + 12

    Item {
        x: 16
        width: parent.width - 32
        height: 108

        Rectangle {
            objectName: "picture"
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            height: 80
            radius: 10
            color: "white"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: 80 + 12
            width: parent.width - x

            Rectangle { objectName: "titleBar"; width: 100; height: 15; color: "white" }
            Item { width: 1; height: 8 }
            Rectangle { objectName: "subtitleBar"; width: 200; height: 10; color: "white" }
        }
    }
}
