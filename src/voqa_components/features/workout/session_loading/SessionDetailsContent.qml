// Not bound: the scaffold and the dialog make the header, body and content components.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The generated session before it starts: what it works, how long, with what, and its blocks.
VoqaScaffold {
    id: overview

    required property SessionDetailsModel details

    backgroundColor: Theme.colors.sessionLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 200
    bodyTopPadding: 72
    header: Component {
        Row {
            CustomBackButton {}
        }
    }
    floatingActionButton: Component {
        VoqaButton {
            objectName: "getStartedButton"
            text: "Get Started"
            onClicked: overview.details.getStarted()
        }
    }
    // One list: the session's facts above its blocks' rows, of which only those on screen or near it are
    // made, whatever the number of blocks and exercises.
    body: Component {
        ListView {
            id: list
            objectName: "overviewScroll"
            clip: true
            model: overview.details.rows

            HoldsBeginning { view: list }

            header: Column {
                id: column
                width: list.width

                Item { width: 1; height: 16 }
                ShadowText {
                    objectName: "overviewArea"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, column.width - 48)
                    horizontalAlignment: Text.AlignHCenter
                    text: overview.details.areaOfBody
                    font: Theme.fonts.labelMedium
                    textColor: Theme.colors.voqaNavy
                }
                Item { width: 1; height: 8 }
                ShadowText {
                    objectName: "overviewName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(315, column.width - 48)
                    horizontalAlignment: Text.AlignHCenter
                    text: overview.details.name
                    font: Theme.fonts.headlineMedium
                    textColor: Theme.colors.voqaNavy
                }
                Item { width: 1; height: 24 }

                Column {
                    objectName: "overviewFacts"
                    x: 32
                    width: column.width - 64
                    spacing: 12
                    Repeater {
                        model: [
                            [{ name: "duration", icon: "assets/clock_icon.svg", label: overview.details.durationText },
                             { name: "exercises", icon: "assets/stat_icon.svg", label: overview.details.exercisesText }],
                            [{ name: "modality", icon: "assets/type_icon.svg", label: overview.details.modality },
                             { name: "equipment", icon: "assets/weight_icon.svg", label: overview.details.equipmentText }]
                        ]
                        delegate: Row {
                            id: factRow
                            required property var modelData
                            width: parent.width
                            spacing: 12
                            Repeater {
                                model: factRow.modelData
                                delegate: RoundedContainer {
                                    id: fact
                                    required property var modelData
                                    objectName: "fact-" + modelData.name
                                    anchors.verticalCenter: parent.verticalCenter
                                    borderRadius: 10
                                    width: (factRow.width - 12) / 2
                                    height: factLabel.implicitHeight + 24
                                    IconLabel {
                                        id: factLabel
                                        objectName: "factLabel"
                                        x: 12
                                        y: 12
                                        width: fact.width - 24
                                        icon: fact.modelData.icon
                                        label: fact.modelData.label
                                        size: 24
                                        largeText: false
                                    }
                                }
                            }
                        }
                    }
                }

                Text {
                    objectName: "overviewDescription"
                    x: 36
                    width: column.width - 72
                    topPadding: 48
                    bottomPadding: 48
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: overview.details.description
                    font: Theme.fonts.bodyMedium
                    color: Theme.textColor
                }
            }

            delegate: Item {
                id: row
                required property bool heading
                required property string text
                required property string imageUrl
                required property string videoUrl
                required property bool lastOfBlock
                width: list.width
                height: (heading ? blockName.implicitHeight + 16 : exercise.implicitHeight + 8) + (lastOfBlock ? 36 : 0)

                Text {
                    id: blockName
                    objectName: "blockName"
                    visible: row.heading
                    x: 24
                    width: parent.width - 48
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: row.heading ? row.text : ""
                    font: Theme.fonts.titleLarge
                    color: Theme.colors.voqaNavy
                }
                ListItemExercise {
                    id: exercise
                    objectName: "exerciseRow"
                    visible: !row.heading
                    x: 16
                    width: parent.width - 32
                    name: row.heading ? "" : row.text
                    imageUrl: row.imageUrl
                    onInfoTapped: Navigation.showDialog(exerciseInfo,
                                                        { exerciseName: row.text, videoUrl: row.videoUrl })
                }
            }

            // Room for the last exercise to scroll clear of the action button.
            footer: Item { width: 1; height: 64 }
        }
    }

    // The exercise's name over its looping preview, in a dialog.
    Component {
        id: exerciseInfo
        Column {
            id: info
            property string exerciseName
            property string videoUrl
            width: parent ? parent.width : 0
            Text {
                objectName: "infoName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: info.exerciseName
                font: Theme.fonts.titleLarge
                color: Theme.colors.voqaNavy
            }
            Item {
                width: parent.width
                height: 250
                clip: true
                CachedVideoPlayerWidget {
                    objectName: "infoVideo"
                    width: parent.width
                    height: 375
                    anchors.verticalCenter: parent.verticalCenter
                    url: info.videoUrl
                }
            }
        }
    }
}
