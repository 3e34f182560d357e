pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// The full-screen preview of the next prescription: five seconds to get ready.
Item {
    id: root
    objectName: "prescriptionPreview"

    property alias exercise: preview.exercise
    property alias index: preview.index

    anchors.fill: parent

    PrescriptionPreview { id: preview }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.voqaBeige
    }

    Flickable {
        anchors.top: parent.top
        anchors.bottom: footer.top
        width: parent.width
        contentWidth: width
        contentHeight: column.height
        clip: true

        Column {
            id: column
            width: parent.width
            Item { width: 1; height: 56 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                RoundedButton {
                    objectName: "previewBackButton"
                    anchors.verticalCenter: parent.verticalCenter
                    assetName: "assets/icon_arrow_back.svg"
                    hideShadow: Theme.hideDropShadow
                    onTapped: preview.back()
                    Navigation.onBackRequested: preview.back()
                }
                Item { width: 40; height: 1 }
                // 100 wide, or as wide as the count-down's digits where they need more.
                Column {
                    width: Math.max(100, previewTimer.implicitWidth)
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "previewLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "get ready".toUpperCase()
                        textFormat: Text.PlainText
                        font: Theme.fonts.labelMedium
                        color: Theme.textColor
                    }
                    ThemedShadow {
                        anchors.horizontalCenter: parent.horizontalCenter
                        followsContent: true
                        own: Shadows.displayText
                        Text {
                            id: previewTimer
                            objectName: "previewTimer"
                            text: preview.timeText
                            textFormat: Text.PlainText
                            font: Theme.fonts.displayMedium
                            color: Theme.colors.prescriptions
                        }
                    }
                }
                Item { width: 40; height: 1 }
                RoundedButton {
                    objectName: "previewNextButton"
                    anchors.verticalCenter: parent.verticalCenter
                    assetName: "assets/icon_arrow_next.svg"
                    hideShadow: Theme.hideDropShadow
                    onTapped: preview.goToNextPrescription()
                }
            }
            Item { width: 1; height: 72 }
            Text {
                objectName: "previewHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "next prescription".toUpperCase()
                textFormat: Text.PlainText
                font: Theme.fonts.labelSmall
                color: Theme.colors.prescriptions
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "previewName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                text: preview.name
                textFormat: Text.PlainText
                font: Theme.fonts.headlineMedium
                color: Theme.colors.voqaNavy
            }
            // 300 square, smaller on a window too narrow for it and its 36 around.
            Item {
                id: videoBox
                readonly property real side: Math.min(300, root.width - 72)
                width: side + 72
                height: side + 72
                anchors.horizontalCenter: parent.horizontalCenter
                RoundedContainer {
                    x: 36
                    y: 36
                    width: videoBox.side
                    height: videoBox.side
                    CachedVideoPlayer {
                        objectName: "previewVideo"
                        width: videoBox.side
                        height: videoBox.side
                        url: preview.videoUrl
                    }
                }
            }
        }
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        color: Theme.colors.voqaBeige
    }
}
