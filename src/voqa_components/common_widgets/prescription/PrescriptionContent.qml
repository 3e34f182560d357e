// Not bound: the scaffold creates the body and header components in its own loaders.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Voqa.Platform
import Voqa.Components

// The player itself: title card, count-down, video, and the controls or the form cues.
VoqaScaffold {
    id: root
    objectName: "prescriptionContent"

    property alias exercise: player.exercise
    property alias localFile: player.localFile
    property alias handsOverEnd: player.handsOverEnd
    property alias index: player.index
    readonly property PrescriptionPlayer player: player

    backgroundColor: Theme.colors.prescriptionsLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 72
    bodyTopPadding: 80

    signal ended()

    PrescriptionPlayer {
        id: player
        onEnded: root.ended()
    }

    // However the sheet goes (CONFIRM, its close button, the back key), the player hears of it once.
    DialogOpener {
        id: audioSettingsDialog
        content: audioSheet
        onOpened: player.openAudioSettings()
        onClosed: player.closeAudioSettings()
    }

    Component {
        id: audioSheet
        PrescriptionAudioSettingsContent {
            onConfirmed: audioSettingsDialog.close()
        }
    }

    header: Component {
        Item {
            // The scaffold's header area, 24 in from each side.
            width: root.width - 48
            height: titleCard.height + 16
            CustomBackButton {
                y: 8
            }
            RoundedContainer {
                id: titleCard
                objectName: "titleCard"
                x: 35 + 16
                y: 0
                width: parent.width - 2 * (35 + 16)
                height: titleColumn.height + 32
                Column {
                    id: titleColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "PRESCRIPTION"
                        textFormat: Text.PlainText
                        font: Theme.fonts.labelMedium
                        color: Theme.colors.prescriptions
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        objectName: "exerciseName"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        // More would reach the count-down below the header.
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: player.name
                        textFormat: Text.PlainText
                        font: Theme.fonts.headlineMedium
                        color: Theme.textColor
                    }
                }
            }
            Column {
                x: parent.width - 35
                y: 8
                spacing: 12
                RoundedButton {
                    objectName: "audioSettingsButton"
                    assetName: "assets/icon_sound.svg"
                    hideShadow: Theme.hideDropShadow
                    onTapped: audioSettingsDialog.open()
                }
                RoundedButton {
                    objectName: "instructionsButton"
                    assetName: player.showInstructions ? "assets/clock_icon.svg" : "assets/icon_info.svg"
                    hideShadow: Theme.hideDropShadow
                    onTapped: player.toggleInstructions()
                }
            }
        }
    }

    body: Component {
        Flickable {
            contentWidth: width
            contentHeight: bodyColumn.height
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true

            Column {
                id: bodyColumn
                width: parent.width
                Item { width: 1; height: 104 }

                // The count-down; it folds away while the form cues are shown.
                Item {
                    objectName: "timerArea"
                    width: parent.width
                    height: player.showInstructions ? 0 : 55
                    clip: true
                    Behavior on height { NumberAnimation { duration: 500 } }
                    ThemedShadow {
                        anchors.centerIn: parent
                        followsContent: true
                        own: Shadows.displayText
                        Text {
                            objectName: "timerText"
                            text: player.timeText
                            textFormat: Text.PlainText
                            font: Theme.fonts.displayMedium
                            color: Theme.colors.prescriptions
                        }
                    }
                }

                Item {
                    objectName: "videoBox"
                    width: parent.width
                    height: 375
                    VideoControllerView {
                        anchors.fill: parent
                        visible: player.videoState === ExerciseVideo.Ready
                        controller: player.videoController
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        running: player.videoState === ExerciseVideo.Opening
                        visible: running
                    }
                    EmptyVideo {
                        objectName: "emptyVideo"
                        anchors.fill: parent
                        visible: player.videoState === ExerciseVideo.Unavailable
                    }
                }
                Item { width: 1; height: 16 }

                Item {
                    width: parent.width
                    height: Math.max(controls.implicitHeight, cueList.height)
                    VideoPlayerControls {
                        id: controls
                        objectName: "playerControls"
                        x: 24
                        width: parent.width - 48
                        opacity: player.showInstructions ? 0 : 1
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: 500 } }
                        isPlaying: player.playing
                        previousDoubleTapEnabled: player.hasPrevious
                        onPreviousTapped: player.restart()
                        onPreviousDoubleTapped: player.goToPrevious()
                        onPlayPauseTapped: player.playPause()
                        onNextTapped: player.next()
                    }
                    InstructionsList {
                        id: cueList
                        objectName: "cueList"
                        width: parent.width
                        height: Math.min(implicitHeight, 270)
                        opacity: player.showInstructions ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: 500 } }
                        items: player.cues
                        color: Theme.colors.prescriptions
                    }
                }
            }
        }
    }

    bottomNavigationBar: Component {
        PoweredByBottom { color: "#FFFFFFFF" }
    }
}
