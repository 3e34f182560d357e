pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Platform
import Voqa.Components

// A summary row of a finished workout: icon, title and value, and the done badge.
Item {
    id: root

    property string icon
    property string title
    property string value

    implicitWidth: parent ? parent.width : 0
    implicitHeight: card.implicitHeight + 8

    RoundedContainer {
        id: card
        objectName: "card"
        width: root.width
        implicitHeight: row.implicitHeight + 48

        RowLayout {
            id: row
            x: 24
            y: 24
            width: card.width - 48
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 25
                TintedSvg {
                    objectName: "icon"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 25
                    height: 25
                    source: Assets.url(root.icon)
                    color: Theme.colors.iconsColor
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 4
                spacing: 0
                Text {
                    objectName: "title"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    textFormat: Text.PlainText
                    text: root.title
                    font: Theme.fonts.titleLarge
                    color: Theme.colors.voqaNavy
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "value"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    textFormat: Text.PlainText
                    text: root.value
                    font: Theme.fonts.bodyMedium
                    color: Theme.textColor
                    elide: Text.ElideRight
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 25
                IconStatus {
                    objectName: "doneStatus"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: 25
                }
            }
        }
    }
}
