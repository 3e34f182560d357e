// Not bound: the scaffold and the loaders below give their components a context of their own (Qt 6.4).
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Voqa.Platform
import Voqa.Components

// One exercise of the session: its looping video, count-down, cues and controls. The loading view shows
// while the video file is fetched; a failed fetch shows the shared error screen.
Item {
    id: root
    objectName: "exerciseScreen"

    property sessionScreen screen
    signal finished()
    signal previousRequested()

    function askToLeave(): void {
        player.openLeaveDialog()
        Navigation.showDialog(leaveDialog, {})
    }
    // The session page goes, with the dialog over it.
    function leaveSession(): void {
        Navigation.pop()
    }

    ExercisePlayerModel {
        id: player
        screen: root.screen
        onFinished: root.finished()
        onPreviousRequested: root.previousRequested()
    }

    AsyncView {
        anchors.fill: parent
        asyncState: player.fileState
        loadingComponent: loadingView
        dataComponent: content
    }

    Component {
        id: loadingView
        WorkoutSessionShowExerciseScreenLoading {}
    }

    // However the sheet goes (Confirm, its close button, the back key), the player hears of it once.
    DialogOpener {
        id: settingsDialog
        content: settingsSheet
        onOpened: player.openAudioSettings()
        onClosed: player.closeAudioSettings()
    }
    Component {
        id: settingsSheet
        AudioSettingsContent {
            onConfirmed: settingsDialog.close()
        }
    }
    Component {
        id: leaveDialog
        AlertDialogView {
            message: "If you leave now, this session won't be saved."
            buttonColor: Theme.colors.session
            onStay: {
                Navigation.pop()
                player.stay()
            }
            onLeave: root.leaveSession()
        }
    }

    Component {
        id: content

        VoqaScaffold {
            id: scaffold
            backgroundColor: "#FFFFFFFF"
            sheetColor: "#FFFFFFFF"
            sheetTop: 200
            bodyTopPadding: 72

            header: Component {
                Item {
                    implicitHeight: Math.max(backButton.height + 8, titleText.implicitHeight, buttons.implicitHeight + 8)
                    RoundedButton {
                        id: backButton
                        objectName: "leaveButton"
                        y: 8
                        assetName: "assets/icon_arrow_back.svg"
                        hideShadow: Theme.hideDropShadow
                        onTapped: root.askToLeave()
                        // The back key too stops the exercise and asks.
                        Navigation.onBackRequested: root.askToLeave()
                    }
                    Text {
                        id: titleText
                        objectName: "blockTitle"
                        anchors.left: backButton.right
                        anchors.right: buttons.left
                        padding: 16
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        // A third line would reach the exercise's name below the header.
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: player.title
                        font: Theme.fonts.bodyMedium
                        color: Theme.textColor
                    }
                    Column {
                        id: buttons
                        anchors.right: parent.right
                        y: 8
                        spacing: 12
                        RoundedButton {
                            objectName: "audioSettingsButton"
                            assetName: "assets/icon_sound.svg"
                            hideShadow: Theme.hideDropShadow
                            onTapped: settingsDialog.open()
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
                    id: scroll
                    contentHeight: Math.max(height, list.implicitHeight + bottomArea.implicitHeight + 16)
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    clip: true

                    ColumnLayout {
                        id: list
                        width: scroll.width
                        spacing: 0

                        Item { Layout.preferredHeight: 24 }
                        Item {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 72
                            ShadowText {
                                objectName: "exerciseName"
                                anchors.fill: parent
                                anchors.leftMargin: 62
                                anchors.rightMargin: 62
                                horizontalAlignment: Text.AlignHCenter
                                maximumLineCount: 2
                                text: root.screen.exerciseName
                                font: Theme.fonts.headlineMedium
                                textColor: Theme.colors.voqaNavy
                            }
                        }
                        Item {
                            objectName: "countdownArea"
                            Layout.fillWidth: true
                            Layout.preferredHeight: player.showInstructions ? 8 : 63
                            clip: true
                            Behavior on Layout.preferredHeight { NumberAnimation { duration: 500 } }
                            ShadowText {
                                objectName: "remaining"
                                y: 8
                                width: parent.width
                                height: 55
                                visible: !player.showInstructions
                                horizontalAlignment: Text.AlignHCenter
                                text: player.timeText
                                font: Theme.fonts.displayMedium
                                textColor: "#FF00CCB8"
                                shadowOffsetY: 3
                                shadowBlur: 6
                            }
                        }
                        Item {
                            objectName: "videoBox"
                            readonly property real side: root.height < 670 ? 200 : 300
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: side
                            Layout.preferredHeight: side
                            VideoControllerView {
                                objectName: "videoView"
                                anchors.fill: parent
                                visible: player.videoState === ExerciseVideo.Ready
                                controller: player.videoState === ExerciseVideo.Ready ? player.videoController : null
                            }
                            Loader {
                                objectName: "emptyVideo"
                                anchors.fill: parent
                                active: player.videoState === ExerciseVideo.Unavailable
                                sourceComponent: EmptyVideo {}
                            }
                            BusyIndicator {
                                anchors.centerIn: parent
                                visible: player.videoState === ExerciseVideo.Opening
                            }
                        }
                    }

                    Item {
                        id: bottomArea
                        objectName: "bottomArea"
                        y: Math.max(list.implicitHeight, scroll.height - implicitHeight - 16)
                        width: scroll.width
                        // As high as what it shows, so either one sits 16 above the bottom.
                        implicitHeight: player.showInstructions ? cueBox.height : controlsColumn.implicitHeight
                        Behavior on implicitHeight { NumberAnimation { duration: 500 } }

                        Item {
                            id: cueBox
                            objectName: "cueList"
                            width: parent.width
                            height: 270
                            opacity: player.showInstructions ? 1 : 0
                            visible: opacity > 0
                            Behavior on opacity { NumberAnimation { duration: 500 } }
                            InstructionsList {
                                anchors.fill: parent
                                items: root.screen.cues
                                color: Theme.colors.session
                            }
                        }
                        ColumnLayout {
                            id: controlsColumn
                            objectName: "controlsColumn"
                            width: parent.width
                            spacing: 0
                            opacity: player.showInstructions ? 0 : 1
                            visible: opacity > 0
                            Behavior on opacity { NumberAnimation { duration: 500 } }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.leftMargin: 60
                                Layout.rightMargin: 60
                                IconLabel {
                                    objectName: "modalityLabel"
                                    // As wide as its text, or what the move counter leaves of the row.
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: implicitWidth
                                    maximumLineCount: 2
                                    icon: "assets/type_icon.svg"
                                    label: root.screen.workoutModality
                                    size: 28
                                    largeText: true
                                }
                                Item { Layout.fillWidth: true }
                                IconLabel {
                                    objectName: "moveCounter"
                                    icon: "assets/stat_icon.svg"
                                    label: player.moveCounter
                                    size: 28
                                    largeText: true
                                }
                            }
                            VideoPlayerControls {
                                objectName: "controls"
                                Layout.fillWidth: true
                                Layout.leftMargin: 24
                                Layout.rightMargin: 24
                                isPlaying: player.playing
                                previousDoubleTapEnabled: player.hasPrevious
                                onPreviousTapped: player.restart()
                                onPreviousDoubleTapped: player.previousDoubleTap()
                                onPlayPauseTapped: player.playPause()
                                onNextTapped: player.next()
                            }
                        }
                    }
                }
            }
        }
    }
}
