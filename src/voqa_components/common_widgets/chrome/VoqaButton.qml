import QtQuick
import QtQuick.Controls
import Voqa.Components
import Voqa.Platform

// The application theme's buttons: 300 x 50, fully rounded. "elevated" is filled with the primary
// colour and raised (unless drop shadows are hidden); "outlined" has a 1 px primary border; "text" is flat.
Item {
    id: root

    property string text
    property string kind: "elevated"
    property color backgroundColor: Theme.primaryColor
    property color foregroundColor: kind === "elevated" ? "#FFFFFFFF" : Theme.primaryColor
    property bool enabled: true
    signal clicked()

    implicitWidth: 300
    implicitHeight: 50
    opacity: enabled ? 1 : 0.38

    Shadow {
        anchors.fill: parent
        radius: height / 2
        visible: root.kind === "elevated"
        color: Theme.buttonElevation > 0 && root.enabled ? "#33000000" : "transparent"
        offsetY: Theme.buttonElevation > 0 ? 3 : 0
        blur: Theme.buttonElevation > 0 ? 6 : 0

        Rectangle {
            width: root.width
            height: root.height
            radius: height / 2
            color: root.backgroundColor
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: mouse.pressed ? Qt.rgba(root.foregroundColor.r, root.foregroundColor.g, root.foregroundColor.b, 0.12)
                             : "transparent"
        border.width: root.kind === "outlined" ? 1 : 0
        border.color: Theme.primaryColor
    }

    Text {
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: root.text
        font: Theme.fonts.labelLarge
        color: root.foregroundColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
