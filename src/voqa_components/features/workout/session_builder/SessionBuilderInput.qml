// Not bound: the scaffold and the tiles make the header, body, title, trailing and content components.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The questions as tiles that open in order, and the build button, active once enough is answered.
VoqaScaffold {
    id: input

    required property SessionBuilderModel builder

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
            objectName: "buildSessionButton"
            text: "BUILD SESSION"
            backgroundColor: Theme.colors.session
            enabled: input.builder.valid
            onClicked: input.builder.build()
        }
    }
    body: Component {
        Flickable {
            objectName: "builderScroll"
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                width: parent.width

                ThemedShadow {
                    anchors.horizontalCenter: parent.horizontalCenter
                    followsContent: true
                    own: Shadows.titleText
                    Text {
                        objectName: "builderTitle"
                        // Clear of the back button (24 in, 35 wide) on either side: smaller where the
                        // page is too narrow for it.
                        width: Math.min(implicitWidth, column.width - 2 * (24 + 35 + 8))
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        text: "Session Builder"
                        font: Theme.fonts.headlineLarge
                        color: Theme.colors.session
                    }
                }

                // Made afresh for each build: every tile closed, with new controllers.
                Repeater {
                    model: [input.builder.listVersion]
                    delegate: ExpandedTileList {
                        objectName: "questionList"
                        width: column.width
                        itemCount: input.builder.questionCount
                        maxOpened: 1
                        itemBuilder: questionTile
                    }
                }
                // Room for the last tile above the build button.
                Item { width: 1; height: 96 }
            }
        }
    }

    Component {
        id: questionTile
        ExpandedTile {
            id: tile
            property int index: -1
            readonly property BuilderQuestion question: input.builder.question(index)

            objectName: "question-" + (question ? question.questionId : index)
            enabled: question !== null && question.enabled
            expansionDuration: 200

            title: Component {
                Row {
                    width: parent ? parent.width : 0
                    TintedSvg {
                        objectName: "questionIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        source: tile.question ? Assets.url(tile.question.icon) : ""
                        color: Theme.colors.iconsColor
                    }
                    // Type and summary share the rest three to two.
                    Item {
                        readonly property real share: parent.width - 26
                        width: share
                        height: Math.max(typeText.implicitHeight, summaryText.implicitHeight)
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            id: typeText
                            objectName: "questionType"
                            x: 16
                            width: parent.share * 3 / 5 - 16
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            // A word wider than its share on a narrow page is set smaller, not broken.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            text: tile.question ? tile.question.type : ""
                            font: Theme.fonts.titleLarge
                            color: Theme.colors.voqaNavy
                        }
                        Text {
                            id: summaryText
                            objectName: "questionSummary"
                            x: parent.share * 3 / 5
                            width: parent.share * 2 / 5
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            // One answer a line; a long one wraps. The header stays a tap target that fits
                            // the window.
                            maximumLineCount: 6
                            elide: Text.ElideRight
                            text: tile.question ? tile.question.answersSelected : ""
                            font: Theme.fonts.bodyMedium
                            color: Theme.textColor
                        }
                    }
                }
            }

            trailing: Component {
                Item {
                    width: done.visible ? 25 : 0
                    height: done.visible ? 25 : 0
                    IconStatus {
                        id: done
                        objectName: "questionDone"
                        size: 25
                        visible: tile.question !== null && tile.question.answersSelected !== ""
                    }
                }
            }

            content: Component {
                Column {
                    width: parent ? parent.width : 0
                    Rectangle {
                        width: parent.width
                        height: 0.5
                        color: Theme.colors.voqaBlack
                    }
                    Item { width: 1; height: 24 }
                    Text {
                        objectName: "questionText"
                        width: parent.width
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: tile.question ? tile.question.question : ""
                        font: Theme.fonts.bodyMedium
                        color: Theme.textColor
                    }
                    Item { width: 1; height: 24 }
                    Flow {
                        objectName: "answerButtons"
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: tile.question ? tile.question.answers : null
                            delegate: CustomRectableButton {
                                required property int index
                                required property string text
                                required property bool selected
                                objectName: "answer-" + text
                                size: tile.question.answerSize
                                label: text
                                isSelected: selected
                                onPressed: tile.question.toggle(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
