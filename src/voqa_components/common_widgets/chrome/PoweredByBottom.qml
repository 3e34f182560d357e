import QtQuick
import Voqa.Components

// The "Powered by" footer; it never draws a shadow.
Rectangle {
    id: root
    property bool showShadow: false
    implicitHeight: 60
    height: 60
    color: "#FFFFFFFF"

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -8
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Powered by"
            font: Theme.fonts.bodyMedium
            color: Theme.textColor
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            height: 16
            fillMode: Image.PreserveAspectFit
            source: Assets.url("assets/voqa_logo_small.png")
        }
    }
}
