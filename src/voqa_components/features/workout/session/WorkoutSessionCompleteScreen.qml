pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The finished workout's summary, with the completion sound; close leaves the session.
Item {
    id: root
    objectName: "completeScreen"

    property sessionScreen screen
    signal close()

    SessionScreenModel {
        sound: Assets.sound("assets/audio/audio-complete.mp3")
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.voqaBeige
    }

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 60
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            Item { Layout.preferredHeight: 60 }
            RoundedButton {
                objectName: "closeButton"
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                assetName: "assets/icon_close.svg"
                hideShadow: Theme.hideDropShadow
                onTapped: root.close()
            }
            Item { Layout.preferredHeight: 32 }
            RoundedContainer {
                objectName: "titleCard"
                Layout.fillWidth: true
                implicitHeight: titleColumn.implicitHeight + 80
                ColumnLayout {
                    id: titleColumn
                    x: 80
                    y: 40
                    width: parent.width - 160
                    spacing: 8
                    ShadowText {
                        objectName: "workoutName"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.screen.workoutName.toUpperCase()
                        font: Theme.fonts.labelSmall
                        textColor: Theme.colors.voqaNavy
                        shadowOffsetY: 2
                        shadowBlur: 4
                    }
                    ShadowText {
                        objectName: "completeTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: "Complete"
                        font: Theme.fonts.headlineLarge
                        textColor: Theme.colors.voqaNavy
                    }
                }
            }
            Item { Layout.preferredHeight: 36 }
            Repeater {
                model: [
                    { name: "timeRow", icon: "assets/clock_icon.svg", title: "Time", value: root.screen.workoutDuration },
                    { name: "exercisesRow", icon: "assets/stat_icon.svg", title: "Exercises", value: String(root.screen.totalExercises) },
                    { name: "bodyAreaRow", icon: "assets/icon_body.svg", title: "Body Area", value: root.screen.workoutAreaOfBody },
                    { name: "focusRow", icon: "assets/type_icon.svg", title: "Focus", value: root.screen.workoutModality }
                ]
                delegate: CardListTile {
                    required property var modelData
                    objectName: modelData.name
                    Layout.fillWidth: true
                    icon: modelData.icon
                    title: modelData.title
                    value: modelData.value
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
