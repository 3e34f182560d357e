pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The 5 s pause before an exercise, with its name and a preview of its video.
Item {
    id: root
    objectName: "comingUpScreen"

    property sessionScreen screen
    signal next()
    signal back()

    SessionScreenModel {
        id: pageModel
        seconds: root.screen.seconds
        onEnded: root.next()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.voqaBeige
    }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: 60
        contentHeight: column.implicitHeight
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            Item { Layout.preferredHeight: 60 }
            SessionCountdownRow {
                Layout.alignment: Qt.AlignHCenter
                availableWidth: column.width
                caption: root.screen.currentNumberExercise === 1 ? "GET READY" : "TAKE A REST"
                remainingText: pageModel.remainingText
                onBack: root.back()
                onNext: root.next()
            }
            Item { Layout.preferredHeight: 70 }
            ShadowText {
                objectName: "nextExerciseLabel"
                Layout.alignment: Qt.AlignHCenter
                text: "NEXT EXERCISE"
                font: Theme.fonts.labelSmall
                textColor: Theme.colors.voqaNavy
            }
            Item { Layout.preferredHeight: 8 }
            ShadowText {
                objectName: "exerciseName"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 3
                text: root.screen.exerciseName
                font: Theme.fonts.headlineMedium
                textColor: Theme.colors.voqaNavy
            }
            // 300 square, smaller on a window too narrow for it and its 36 around.
            RoundedContainer {
                id: videoCard
                readonly property real side: Math.min(300, root.width - 72)
                Layout.alignment: Qt.AlignHCenter
                Layout.margins: 36
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                RoundedClip {
                    width: videoCard.side
                    height: videoCard.side
                    radius: 20
                    CachedVideoPlayerWidget {
                        objectName: "comingUpVideo"
                        anchors.centerIn: parent
                        width: videoCard.side
                        height: videoCard.side * 375 / 300
                        url: root.screen.videoUrl
                    }
                }
            }
        }
    }

    PoweredByBottom {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.colors.voqaBeige
    }
}
