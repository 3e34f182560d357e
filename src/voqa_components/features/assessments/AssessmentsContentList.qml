// Not bound: the scaffold loads the header and body components made here.
// qmllint disable unqualified
import QtQuick
import Voqa.Components
import Voqa.Platform

// The list's content: the title with the completion counter, then one section per category (its title
// when it has a name, then its cards). Rows are made only while they are in view.
VoqaScaffold {
    id: root
    objectName: "assessmentsContentList"

    required property AssessmentsPageModel model

    backgroundColor: Theme.colors.assessmentsLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 220
    bodyTopPadding: 72
    header: Component {
        Item {
            implicitHeight: 8 + back.height
            CustomBackButton { id: back; y: 8 }
        }
    }
    body: Component {
        ListView {
            id: list
            objectName: "assessmentsList"
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: root.model.rows
            // Rows that leave the view are handed to the rows that enter it, instead of made anew.
            reuseItems: true

            header: Item {
                width: list.width
                height: headerBlock.height + 36

                AssessmentCounterModel { id: counter }

                Column {
                    id: headerBlock
                    objectName: "assessmentsHeader"
                    x: 56
                    width: list.width - 112

                    ThemedShadow {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: heading.width
                        height: heading.height
                        followsContent: true
                        own: Shadows.titleText

                        Text {
                            id: heading
                            objectName: "assessmentsTitle"
                            // Clear of the back button (24 in, 35 wide) on either side: smaller where
                            // the page is too narrow for it.
                            width: Math.min(implicitWidth, list.width - 2 * (24 + 35 + 8))
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 12
                            text: "Assessments"
                            font: Theme.fonts.headlineLarge
                            color: Theme.colors.assessments
                        }
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        objectName: "assessmentCounter"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: counter.text
                        font: Theme.fonts.bodyLarge
                        color: Theme.textColor
                    }
                }
            }

            delegate: Item {
                id: row

                required property int index
                required property bool isTitle
                required property string title
                required property string description
                required property string thumbnailUrl
                required property bool completed
                required property bool sectionEnd

                width: ListView.view.width
                height: (isTitle ? categoryTitle.height + 12 : card.height + 12) + (sectionEnd ? 36 : 0)

                Text {
                    id: categoryTitle
                    objectName: "categoryTitle"
                    visible: row.isTitle
                    x: 24
                    width: row.width - 24
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: row.isTitle ? row.title : ""
                    font: Theme.fonts.titleLarge
                    color: Theme.colors.voqaBlack
                }

                // Made with every row and hidden on titles, so a reused row never makes a card anew.
                AssessmentListItemInfo {
                    id: card
                    x: 16
                    width: row.width - 32
                    visible: !row.isTitle
                    title: row.isTitle ? "" : row.title
                    description: row.description
                    thumbnailUrl: row.thumbnailUrl
                    completed: row.completed
                    onTapped: root.model.open(row.index)
                }
            }
        }
    }
}
