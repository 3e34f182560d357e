// Not bound: the scaffold makes the header and body components.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// "Your Sessions" over the empty message, the grid of every template, or the recommended list with one
// row per category.
StackScaffold {
    id: content

    required property SessionsModel sessions

    objectName: "sessionsContent"
    backgroundColor: Theme.colors.sessionLight
    sheetColor: "#FFFFFFFF"

    body: Component {
        Flickable {
            objectName: "sessionsScroll"
            contentWidth: width
            contentHeight: column.height
            clip: true

            Column {
                id: column
                width: parent.width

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
                    width: column.width - 152
                    Item { width: 1; height: 150 }
                    Text {
                        objectName: "emptySessionsText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        text: "You don\u2019t have any sessions yet!"
                        font: Theme.fonts.titleLarge
                        color: Theme.colors.voqaNavy
                    }
                }

                AlignedGrid {
                    objectName: "sessionsGrid"
                    visible: content.sessions.layout === SessionsModel.Grid
                    x: 24
                    width: column.width - 48
                    columns: 2
                    rowSpacing: 24
                    columnSpacing: 8
                    Repeater {
                        model: content.sessions.layout === SessionsModel.Grid ? content.sessions.workouts : null
                        delegate: WorkoutItem {
                            required property QtObject scope
                            itemScope: scope
                        }
                    }
                }

                Column {
                    objectName: "recommendedSessions"
                    visible: content.sessions.layout === SessionsModel.Categories
                                 && content.sessions.recommended.count > 0
                    width: column.width
                    Text {
                        objectName: "recommendedHeading"
                        x: 24
                        bottomPadding: 16
                        textFormat: Text.PlainText
                        text: "Recommended for you"
                        font: Theme.fonts.titleLarge
                        color: Theme.colors.voqaNavy
                    }
                    Repeater {
                        model: content.sessions.layout === SessionsModel.Categories ? content.sessions.recommended : null
                        delegate: Item {
                            id: recommendedSlot
                            required property QtObject scope
                            width: column.width
                            height: recommendedItem.height + 8
                            WorkoutRecommendedItem {
                                id: recommendedItem
                                x: 16
                                width: parent.width - 32
                                itemScope: recommendedSlot.scope
                            }
                        }
                    }
                }

                Column {
                    objectName: "categoryRows"
                    visible: content.sessions.layout === SessionsModel.Categories
                    x: 16
                    width: column.width - 32
                    topPadding: 32
                    bottomPadding: 32
                    Repeater {
                        model: content.sessions.layout === SessionsModel.Categories ? content.sessions.categories : null
                        delegate: Column {
                            id: category
                            required property string name
                            required property QtObject templates
                            objectName: "category-" + name
                            width: parent.width
                            bottomPadding: 24
                            Text {
                                objectName: "categoryName"
                                bottomPadding: 16
                                textFormat: Text.PlainText
                                text: category.name
                                font: Theme.fonts.titleLarge
                                color: Theme.colors.voqaNavy
                            }
                            Flickable {
                                objectName: "categoryRow"
                                width: parent.width
                                height: row.height
                                contentWidth: row.width
                                contentHeight: row.height
                                flickableDirection: Flickable.HorizontalFlick
                                clip: true
                                Row {
                                    id: row
                                    spacing: 8
                                    Repeater {
                                        model: category.templates
                                        delegate: WorkoutItem {
                                            required property QtObject scope
                                            itemScope: scope
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 24 }
            }
        }
    }
}
