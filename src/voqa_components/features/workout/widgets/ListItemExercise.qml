import QtQuick
import QtQuick.Layouts
import Voqa.Platform
import Voqa.Components

// An exercise row: its thumbnail, its name, and an info button (shown disabled unless `infoEnabled`).
RoundedContainer {
    id: root

    property string name
    property string imageUrl
    property bool infoEnabled: true

    signal infoTapped()

    borderRadius: 10
    boxShadow: Shadows.iconStatus
    implicitWidth: parent ? parent.width : 0
    implicitHeight: 80

    RowLayout {
        width: root.width
        height: 80
        spacing: 0

        Item {
            Layout.margins: 8
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            RoundedContainer {
                anchors.centerIn: parent
                borderRadius: 10
                width: 55
                height: 55
                CachedImage {
                    objectName: "thumbnail"
                    width: 55
                    height: 55
                    url: root.imageUrl
                    fit: "cover"
                    radius: 10
                }
            }
        }
        Text {
            objectName: "name"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            textFormat: Text.PlainText
            text: root.name
            font: Theme.fonts.titleSmall
            color: Theme.colors.voqaNavy
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            objectName: "infoButton"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            readonly property bool enabled: root.infoEnabled
            opacity: enabled ? 1 : 0.38
            TintedSvg {
                anchors.centerIn: parent
                width: 24
                height: 24
                source: Assets.url("assets/icon_info.svg")
                color: Theme.colors.iconsColor
            }
            MouseArea {
                anchors.fill: parent
                enabled: parent.enabled
                onClicked: root.infoTapped()
            }
        }
    }
}
