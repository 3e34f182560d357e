import QtQuick
import Voqa.Platform

// A white circle holding a navy icon, with one soft shadow unless hidden.
Item {
    id: root

    property string assetName
    property bool hideShadow: false
    property real size: 35
    property real padding: 8
    signal tapped()
    signal doubleTapped()

    implicitWidth: size
    implicitHeight: size

    Shadow {
        anchors.fill: parent
        radius: width / 2
        color: root.hideShadow ? "transparent" : "#14000000"
        offsetY: root.hideShadow ? 0 : 3
        blur: root.hideShadow ? 0 : 6

        Rectangle {
            width: root.size
            height: root.size
            radius: width / 2
            color: "#FFFFFFFF"
            clip: true

            Rectangle {
                id: splash
                anchors.fill: parent
                radius: width / 2
                color: "#1F000000"
                opacity: tapArea.pressed ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }

            TintedSvg {
                anchors.fill: parent
                anchors.margins: root.padding
                source: "qrc:/packages/voqa_components/" + root.assetName
                color: "#FF172957"
            }
        }
    }

    TapHandler {
        id: tapArea
        onTapped: root.tapped()
        onDoubleTapped: root.doubleTapped()
    }
}
