pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// The steps of an exercise as a connected timeline: one dot per step at the leading edge, joined by
// thin lines in `color` at half opacity, each step's text beside its dot. As tall as its content
// (within the caller's box it scrolls), padded 40 left and right.
Flickable {
    id: root

    property var items: []
    property color color: "black"

    implicitHeight: contentHeight
    contentWidth: width
    contentHeight: timeline.implicitHeight
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds

    Timeline {
        id: timeline
        objectName: "timeline"
        x: 40
        width: Math.max(0, root.width - 80)
        model: root.items
        indicatorPosition: 0
        indicatorSize: 16
        connectorColor: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.5)
        connectorThickness: 1

        indicatorDelegate: Item {
            property int index
            property var modelData
            implicitWidth: 16
            implicitHeight: 16 + 2 * 8

            ThemedShadow {
                objectName: "dotShadow"
                y: 8
                width: 16
                height: 16
                radius: 8
                own: Shadows.instructionDot

                Rectangle {
                    objectName: "dot"
                    anchors.fill: parent
                    radius: 8
                    color: "white"
                    border.width: 1
                    border.color: root.color
                }
            }
        }

        contentDelegate: Text {
            property int index
            property var modelData
            text: modelData
            textFormat: Text.PlainText
            font: Theme.fonts.bodyMedium
            color: Theme.textColor
            wrapMode: Text.Wrap
            leftPadding: 16
            topPadding: 16
            bottomPadding: 16
        }
    }
}
