import QtQuick
import Voqa.Platform
import Voqa.Components

// The teal "done" badge: a white tick in a teal circle `size` across, with the badge shadow.
ThemedShadow {
    id: root

    property real size: 25

    width: size
    height: size
    radius: size / 2
    own: Shadows.iconStatus

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#00CCB8"

        TintedSvg {
            objectName: "doneIcon"
            anchors.centerIn: parent
            width: root.size - 8
            height: width
            source: Assets.url("assets/icon_check.svg")
            color: "#FFFFFF"
        }
    }
}
