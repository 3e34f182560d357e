// Not bound: the scaffold creates the body and header components in its own loaders.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Voqa.Platform
import Voqa.Components

// The user's movement-health score on its ring and the body segments with their status squares.
Item {
    id: page
    objectName: "healthScorePage"

    HealthScorePageModel { id: pageModel }

    readonly property color background: Qt.rgba(Theme.colors.voqaNavy.r, Theme.colors.voqaNavy.g,
                                                Theme.colors.voqaNavy.b, 0x1A / 255)

    AsyncView {
        anchors.fill: parent
        asyncState: pageModel.state
        loadingComponent: loadingView
        dataComponent: contentView
    }

    Component {
        id: loadingView
        StackScaffold {
            objectName: "healthScoreLoading"
            backgroundColor: page.background
            body: Component {
                Shimmer {
                    baseColor: "#FFE0E0E0"
                    highlightColor: "#FFF5F5F5"
                    Column {
                        width: page.width
                        TitlePlaceholder { barWidth: 200; anchors.horizontalCenter: parent.horizontalCenter }
                        Item { width: 1; height: 24 }
                        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 275; height: 245; radius: 10; color: "white" }
                        Item { width: 1; height: 48 }
                        Rectangle { x: 24; width: 200; height: 24; color: "white" }
                        Item { width: 1; height: 16 }
                        Repeater {
                            model: 4
                            delegate: Item {
                                width: page.width
                                height: 58
                                Rectangle { x: 24; width: parent.width - 48; height: 50; radius: 10; color: "white" }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: contentView
        StackScaffold {
            backgroundColor: page.background
            body: Component {
                ListView {
                    id: list
                    objectName: "healthScoreList"
                    clip: true
                    model: pageModel.flags

                    // Its parts stand one under the other by anchors, so its height is known as it is
                    // made: the list places itself by that height as it opens, and a column (laid out
                    // at the next frame) that grew afterwards would leave the list scrolled down.
                    header: Item {
                        id: column
                        width: list.width
                        height: segmentsBlock.y + segmentsBlock.height

                        // The page title, folded away while every flag is shown.
                        Item {
                            id: titleBlock
                            objectName: "healthScoreHeader"
                            width: parent.width
                            height: pageModel.showAll ? 0 : headerColumn.height
                            clip: true
                            Behavior on height { NumberAnimation { duration: 500 } }
                            Column {
                                id: headerColumn
                                width: parent.width
                                Image {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    height: 16
                                    fillMode: Image.PreserveAspectFit
                                    source: Assets.url("assets/voqa_logo_small.png")
                                }
                                Item { width: 1; height: 8 }
                                ThemedShadow {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    followsContent: true
                                    own: Shadows.titleText
                                    Text {
                                        objectName: "healthScoreTitle"
                                        text: "Health Score"
                                        textFormat: Text.PlainText
                                        font: Theme.fonts.headlineLarge
                                        color: Theme.colors.voqaNavy
                                    }
                                }
                                Item { width: 1; height: 24 }
                            }
                        }

                        Item {
                            id: scoreCard
                            objectName: "scoreCard"
                            anchors.top: titleBlock.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: pageModel.showAll ? 200 : 275
                            height: pageModel.showAll ? 180 : 235
                            Behavior on width { NumberAnimation { duration: 500 } }
                            Behavior on height { NumberAnimation { duration: 500 } }

                            RoundedContainer {
                                anchors.fill: parent
                                Column {
                                    width: parent.width
                                    Item {
                                        width: 1
                                        height: pageModel.showAll ? 16 : 24
                                        Behavior on height { NumberAnimation { duration: 500 } }
                                    }
                                    DashedRing {
                                        objectName: "scoreRing"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: pageModel.showAll ? 130 : 180
                                        height: width
                                        Behavior on width { NumberAnimation { duration: 500 } }
                                        progress: pageModel.ringProgress
                                        maxProgress: 100
                                        foregroundStrokeWidth: pageModel.showAll ? 24 : 36
                                        backgroundStrokeWidth: foregroundStrokeWidth
                                        foregroundColor: Theme.colors.voqaNavy
                                        backgroundColor: page.background
                                        animationDuration: 500

                                        ThemedShadow {
                                            followsContent: true
                                            own: Shadows.titleText
                                            Text {
                                                objectName: "scoreText"
                                                text: pageModel.scoreText
                                                textFormat: Text.PlainText
                                                font: pageModel.showAll ? Theme.fonts.displaySmall : Theme.fonts.displayLarge
                                                color: Theme.colors.voqaNavy
                                            }
                                        }
                                    }
                                    Text {
                                        anchors.right: parent.right
                                        rightPadding: 16
                                        bottomPadding: 16
                                        text: "/100"
                                        textFormat: Text.PlainText
                                        font: Theme.fonts.labelMedium
                                        color: Theme.colors.voqaNavy
                                    }
                                }
                            }
                        }
                        Item {
                            id: cardGap
                            anchors.top: scoreCard.bottom
                            width: 1
                            height: pageModel.showAll ? 0 : 24
                        }

                        Item {
                            id: segmentsBlock
                            anchors.top: cardGap.bottom
                            width: parent.width
                            height: segmentsRow.height + 48
                            Item {
                                id: segmentsRow
                                x: 24
                                y: 24
                                width: parent.width - 48
                                height: Math.max(segmentsTitle.height, toggle.height)
                                Text {
                                    id: segmentsTitle
                                    objectName: "bodySegmentsTitle"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Body Segments"
                                    textFormat: Text.PlainText
                                    font: Theme.fonts.headlineSmall
                                    color: Theme.colors.voqaNavy
                                }
                                Item {
                                    id: toggle
                                    objectName: "seeAllButton"
                                    visible: pageModel.canShowAll
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 95
                                    height: 40
                                    Row {
                                        anchors.centerIn: parent
                                        Text {
                                            objectName: "seeAllText"
                                            anchors.verticalCenter: parent.verticalCenter
                                            rightPadding: 4
                                            text: pageModel.showAll ? "SEE LESS" : "SEE ALL"
                                            textFormat: Text.PlainText
                                            font: Theme.fonts.labelMedium
                                            color: Theme.colors.voqaNavy
                                        }
                                        TintedSvg {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 16
                                            height: 16
                                            source: Assets.url(pageModel.showAll ? "assets/icon_arrow_up.svg"
                                                                                   : "assets/icon_arrow_down.svg")
                                            color: Theme.colors.iconsColor
                                        }
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: pageModel.toggleShowAll()
                                    }
                                }
                            }
                        }
                    }

                    delegate: Item {
                        id: flagRow
                        required property string label
                        required property color color
                        required property int index
                        objectName: "flagRow" + index
                        width: list.width
                        height: 8 + flagCard.height

                        RoundedContainer {
                            id: flagCard
                            objectName: "flagCard"
                            x: 24
                            width: parent.width - 48
                            height: Math.max(26, flagLabel.height) + 32
                            borderRadius: 10
                            color: flagRow.index % 2 === 0 ? Theme.colors.voqaBeige : "white"
                            // The label takes the room left of the square and wraps there.
                            Text {
                                id: flagLabel
                                objectName: "flagLabel"
                                x: 16
                                width: parent.width - 16 - 26 - 16
                                anchors.verticalCenter: parent.verticalCenter
                                wrapMode: Text.Wrap
                                text: flagRow.label
                                textFormat: Text.PlainText
                                font: Theme.fonts.bodyLarge
                                color: Theme.colors.voqaNavy
                            }
                            Shadow {
                                x: parent.width - 16 - 26
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26
                                height: 26
                                radius: 5
                                color: "#FFBDBDBD"
                                offsetY: 4
                                blur: 4
                                Shadow {
                                    anchors.fill: parent
                                    radius: 5
                                    color: "#FFFFFFFF"
                                    offsetY: -4
                                    blur: 4
                                    Rectangle {
                                        objectName: "flagSquare"
                                        anchors.fill: parent
                                        radius: 5
                                        color: flagRow.color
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
