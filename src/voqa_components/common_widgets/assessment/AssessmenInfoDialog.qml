// Not bound: its loader makes the video component, which a bound one refuses.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// The info sheet from the bottom: the demonstration video, the cues, the footer.
Item {
    id: root
    objectName: "assessmentInfo"

    property string video
    property var cues: []

    anchors.fill: parent

    Rectangle {
        id: sheet
        objectName: "infoSheet"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(610, parent.height)
        color: "#FFFFFFFF"
        radius: 20
        // Square bottom corners: the rounding below is covered.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: "#FFFFFFFF"
        }
        // Taps on the sheet stay on the sheet; the barrier around it closes it.
        MouseArea { anchors.fill: parent }

        // Scrolls when the window is lower than the sheet's content.
        Flickable {
            objectName: "infoScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: infoColumn.height
            interactive: contentHeight > height
            clip: true

            Column {
                id: infoColumn
                x: 24
                width: parent.width - 48
                Item {
                    width: parent.width
                    height: 300
                    // No address, no video to open.
                    EmptyVideo { visible: root.video === "" }
                    Loader {
                        objectName: "infoVideo"
                        anchors.fill: parent
                        active: root.video !== ""
                        sourceComponent: CachedVideoPlayer { url: root.video }
                    }
                }
                InstructionsList {
                    objectName: "infoCues"
                    width: parent.width
                    height: 250
                    items: root.cues
                    color: Theme.colors.assessments
                }
                PoweredByBottom {
                    width: parent.width
                    color: "#FFFFFFFF"
                }
            }
        }
    }
}
