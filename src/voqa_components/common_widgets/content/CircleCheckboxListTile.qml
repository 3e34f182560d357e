import QtQuick
import Voqa.Platform
import Voqa.Components

// A settings row: title and subtitle on the left, a round check box on the right. Only the box takes
// taps; it reports the flipped value through `changed`.
Item {
    id: root

    property string title
    property string subtitle
    property color titleColor: "black"
    property bool value: false

    signal changed(bool value)

    implicitWidth: texts.implicitWidth + box.width
    implicitHeight: Math.max(texts.implicitHeight, box.height)

    Column {
        id: texts
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - box.width

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            font: Theme.fonts.headlineSmall
            color: root.titleColor
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            font: Theme.fonts.bodySmall
            color: Theme.textColor
            wrapMode: Text.Wrap
        }
    }

    ThemedShadow {
        id: box
        objectName: "checkCircle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 25
        height: 25
        radius: 12.5
        own: Shadows.checkboxTile

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
        }

        // An 18-point round check box scaled by 1.4: teal with a white tick when set; its border in
        // the title colour.
        Item {
            objectName: "checkbox"
            anchors.centerIn: parent
            width: 18
            height: 18
            scale: 1.4
            readonly property bool checked: root.value

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root.value ? "#00CCB8" : "transparent"
                border.width: 2
                border.color: root.titleColor
            }
            TintedSvg {
                anchors.centerIn: parent
                width: 14
                height: 14
                visible: root.value
                source: Assets.url("assets/icon_check.svg")
                color: "#FFFFFF"
            }
            // The box's tap target, 48 points before scaling.
            MouseArea {
                objectName: "checkboxTarget"
                anchors.centerIn: parent
                width: 48
                height: 48
                onClicked: root.changed(!root.value)
            }
        }
    }
}
