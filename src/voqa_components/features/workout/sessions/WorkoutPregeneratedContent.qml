// Not bound: the scaffold makes the header and body components, and each row loads its own kind.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// "Your Sessions" over the empty message, the grid of every template, or the recommended list with one
// row per category. One list view holds every row, so only the rows on screen (and near it) exist.
StackScaffold {
    id: content

    required property SessionsModel sessions

    objectName: "sessionsContent"
    backgroundColor: Theme.colors.sessionLight
    sheetColor: "#FFFFFFFF"

    body: Component {
        ListView {
            id: list
            objectName: "sessionsScroll"
            clip: true
            model: content.sessions.rows
            spacing: content.sessions.layout === SessionsModel.Grid ? 24 : 0

            header: Column {
                width: list.width

                ShadowText {
                    objectName: "sessionsTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: "Your Sessions"
                    font: Theme.fonts.headlineLarge
                    textColor: Theme.colors.session
                    shadowOffsetY: 3
                    shadowBlur: 6
                }
                Item { width: 1; height: 40 }

                Column {
                    objectName: "emptySessions"
                    visible: content.sessions.layout === SessionsModel.Empty
                    x: 76
                    width: parent.width - 152
                    Item { width: 1; height: 150 }
                    Text {
                        objectName: "emptySessionsText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: "You don\u2019t have any sessions yet!"
                        font: Theme.fonts.titleLarge
                        color: Theme.colors.voqaNavy
                    }
                }

                // With categories the heading stands even when nothing is recommended.
                Text {
                    objectName: "recommendedHeading"
                    visible: content.sessions.layout === SessionsModel.Categories
                    x: 24
                    bottomPadding: 16
                    textFormat: Text.PlainText
                    text: "Recommended for you"
                    font: Theme.fonts.titleLarge
                    color: Theme.colors.voqaNavy
                }
            }

            footer: Item {
                width: 1
                height: (content.sessions.layout === SessionsModel.Categories ? 32 : 0) + 24
            }

            delegate: Loader {
                id: row
                required property int kind
                required property var workout
                required property var second
                required property bool hasSecond
                required property string name
                required property QtObject templates
                required property bool firstCategory

                width: list.width
                sourceComponent: kind === MiniRowKind.GridRow ? gridRow
                                 : kind === MiniRowKind.RecommendedRow ? recommendedRow : categoryRow

                // Two cells of the two-column grid, 8 apart; both take the height of the taller one,
                // known as soon as the row is made so the list can tell how many rows fill the screen.
                Component {
                    id: gridRow
                    Item {
                        id: pair
                        readonly property real cellWidth: (width - 48 - 8) / 2
                        objectName: "sessionsGridRow"
                        height: Math.max(left.implicitHeight, row.hasSecond ? right.implicitHeight : 0)
                        WorkoutItem {
                            id: left
                            x: 24
                            width: pair.cellWidth
                            height: pair.height
                            itemScope: MiniWorkoutScope { workout: row.workout }
                        }
                        WorkoutItem {
                            id: right
                            visible: row.hasSecond
                            x: 24 + pair.cellWidth + 8
                            width: pair.cellWidth
                            height: pair.height
                            itemScope: MiniWorkoutScope { workout: row.second }
                        }
                    }
                }

                Component {
                    id: recommendedRow
                    Item {
                        height: recommendedItem.height + 8
                        WorkoutRecommendedItem {
                            id: recommendedItem
                            x: 16
                            width: parent.width - 32
                            itemScope: MiniWorkoutScope { workout: row.workout }
                        }
                    }
                }

                // A category's name over its own horizontal list of templates.
                Component {
                    id: categoryRow
                    Item {
                        height: category.height
                        Column {
                            id: category
                            objectName: "category-" + row.name
                            x: 16
                            width: parent.width - 32
                            topPadding: row.firstCategory ? 32 : 0
                            bottomPadding: 24
                            Text {
                                objectName: "categoryName"
                                width: parent.width
                                bottomPadding: 16
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: row.name
                                font: Theme.fonts.titleLarge
                                color: Theme.colors.voqaNavy
                            }
                            ListView {
                                objectName: "categoryRow"
                                width: parent.width
                                // As tall as its tallest template so far: the names wrap.
                                height: contentItem.childrenRect.height
                                orientation: ListView.Horizontal
                                spacing: 8
                                clip: true
                                model: row.templates
                                delegate: WorkoutItem {
                                    id: tile
                                    required property var workout
                                    itemScope: MiniWorkoutScope { workout: tile.workout }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
