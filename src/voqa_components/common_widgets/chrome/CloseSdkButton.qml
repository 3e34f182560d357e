import QtQuick
import QtQuick.Controls
import Voqa.Components
import Voqa.Platform

// The directory's app-bar action: a plain tinted close icon that leaves the module.
Item {
    id: root
    objectName: "closeSdkButton"
    property color color: "#FFFFFFFF"

    implicitWidth: button.width + 16
    implicitHeight: 48

    ToolButton {
        id: button
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        onClicked: Navigation.exitSDK()
        contentItem: Item {
            TintedSvg {
                anchors.centerIn: parent
                width: 20
                height: 20
                source: Assets.url("assets/icon_close.svg")
                color: root.color
            }
        }
    }
}
