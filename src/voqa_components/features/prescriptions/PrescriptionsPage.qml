// Not bound: the scaffold creates the body and header components in its own loaders.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The user's prescribed exercises by body segment; a tile opens the exercise's player.
Item {
    id: page
    objectName: "prescriptionsPage"

    PrescriptionsPageModel { id: pageModel }

    AsyncView {
        anchors.fill: parent
        asyncState: pageModel.state
        loadingComponent: loadingView
        dataComponent: contentView
    }

    Component {
        id: backHeader
        Item {
            height: 72
            CustomBackButton { y: 8 }
        }
    }

    Component {
        id: loadingView
        VoqaScaffold {
            objectName: "prescriptionsLoading"
            backgroundColor: Theme.colors.prescriptionsLight
            sheetTop: 220
            bodyTopPadding: 72
            header: backHeader
            body: Component {
                Shimmer {
                    baseColor: "#FFE0E0E0"
                    highlightColor: "#FFF5F5F5"
                    Column {
                        width: page.width
                        Item {
                            width: parent.width
                            height: 36 + 8 + 16 + 36
                            Column {
                                anchors.horizontalCenter: parent.horizontalCenter
                                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 150; height: 36; color: "white" }
                                Item { width: 1; height: 8 }
                                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 250; height: 16; color: "white" }
                                Item { width: 1; height: 36 }
                            }
                        }
                        Repeater {
                            model: 3
                            delegate: GridContentPlaceholder { width: page.width }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: contentView
        VoqaScaffold {
            backgroundColor: Theme.colors.prescriptionsLight
            sheetTop: 220
            bodyTopPadding: 72
            header: backHeader
            body: Component {
                ListView {
                    id: list
                    objectName: "prescriptionsList"
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    clip: true
                    model: pageModel.segments

                    header: Column {
                        width: list.width
                        // Header: the title and the subtitle, padded 56 at the sides and 36 below.
                        Column {
                            objectName: "prescriptionsHeader"
                            x: 56
                            width: parent.width - 112
                            bottomPadding: 36
                            ThemedShadow {
                                anchors.horizontalCenter: parent.horizontalCenter
                                followsContent: true
                                own: Shadows.titleText
                                Text {
                                    objectName: "prescriptionsTitle"
                                    // Clear of the back button (24 in, 35 wide) on either side: smaller
                                    // where the page is too narrow for it.
                                    width: Math.min(implicitWidth, list.width - 2 * (24 + 35 + 8))
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 12
                                    text: "Prescriptions"
                                    textFormat: Text.PlainText
                                    font: Theme.fonts.headlineLarge
                                    color: Theme.colors.prescriptions
                                }
                            }
                            Item { width: 1; height: 8 }
                            Text {
                                objectName: "prescriptionsSubtitle"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: "Assessment-driven exercises curated for you. Try each one for a minute, or more!"
                                textFormat: Text.PlainText
                                font: Theme.fonts.bodyMedium
                                color: Theme.textColor
                            }
                        }

                        // No prescriptions yet.
                        Column {
                            objectName: "prescriptionsEmpty"
                            visible: pageModel.segments.count === 0
                            x: 76
                            width: parent.width - 152
                            Item { width: 1; height: 150 }
                            Text {
                                objectName: "emptyTitle"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: "You won't have any prescriptions… yet!"
                                textFormat: Text.PlainText
                                font: Theme.fonts.titleLarge
                                color: Theme.colors.voqaNavy
                            }
                            Item { width: 1; height: 16 }
                            Text {
                                objectName: "emptySubtitle"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: "Complete your assessments to get exercises prescribed for you."
                                textFormat: Text.PlainText
                                font: Theme.fonts.bodyMedium
                                color: Theme.colors.voqaNavy
                            }
                        }
                    }

                    delegate: Column {
                        id: segment
                        required property string label
                        required property QtObject exercises
                        required property int index
                        objectName: "segment" + index
                        width: list.width
                        bottomPadding: 36

                        Text {
                            objectName: "segmentLabel"
                            x: 24
                            width: parent.width - 48
                            bottomPadding: 12
                            elide: Text.ElideRight
                            text: segment.label
                            textFormat: Text.PlainText
                            font: Theme.fonts.labelSmall
                            color: Theme.textColor
                        }
                        ListView {
                            objectName: "segmentTiles"
                            width: parent.width
                            // As tall as its tallest tile so far: the names wrap.
                            height: contentItem.childrenRect.height
                            orientation: ListView.Horizontal
                            leftMargin: 16
                            clip: true
                            model: segment.exercises
                            delegate: Item {
                                id: tile
                                required property string name
                                required property string imageUrl
                                required property int globalIndex
                                objectName: "exerciseTile" + globalIndex
                                width: 150 + 8
                                height: tileColumn.height

                                Column {
                                    id: tileColumn
                                    width: 150
                                    RoundedContainer {
                                        objectName: "exerciseCard"
                                        width: 150
                                        height: 150
                                        tappable: true
                                        onTapped: pageModel.open(tile.globalIndex)
                                        CachedImage {
                                            objectName: "exercisePicture"
                                            width: 150
                                            height: 150
                                            url: tile.imageUrl
                                            fit: "cover"
                                            radius: 20
                                        }
                                    }
                                    Text {
                                        objectName: "exerciseName"
                                        width: parent.width
                                        topPadding: 12
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 3
                                        elide: Text.ElideRight
                                        text: tile.name
                                        textFormat: Text.PlainText
                                        font: Theme.fonts.bodyMedium
                                        color: Theme.textColor
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
