import QtQuick
import Voqa.Components
import Voqa.Platform

// A white circle holding a navy icon, with one soft shadow unless hidden.
Item {
    id: root

    property string assetName
    property bool hideShadow: false
    property real size: 35
    property real padding: 8
    // With a double-tap action, a single tap waits until a double tap is ruled out, and a double tap
    // runs only the double-tap action.
    property bool doubleTapEnabled: false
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
                source: Assets.url(root.assetName)
                color: "#FF172957"
            }
        }
    }

    Timer {
        id: singleTap
        interval: 300
        onTriggered: root.tapped()
    }

    TapHandler {
        id: tapArea
        onTapped: {
            if (!root.doubleTapEnabled) {
                root.tapped()
            } else if (singleTap.running) {
                singleTap.stop()
                root.doubleTapped()
            } else {
                singleTap.restart()
            }
        }
    }
}
