// Not bound: the panels' header and body components are made by the panels' loaders.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// The options as radio expansion panels: opening one chooses it and reports its value; the open,
// chosen panel cannot be closed by a tap. Each panel shows the option's image.
QuestionList {
    id: root

    required property AssessmentQuestion question
    signal answered(string value)

    AnswerChoice {
        id: choice
        question: root.question
        onAnswered: value => root.answered(value)
    }

    VoqaExpansionPanelList {
        id: panels
        model: root.question ? root.question.options : null
        valueRole: "optionId"
        animationDuration: 200
        expandedHeaderPadding: 0
        dividerColor: "#00000000"
        expandIconColor: "#002931"
        expandedIconColor: "#00CCB8"
        materialGapSize: 16
        onExpansionCallback: (index, isExpanded) => choice.expansionChanged(index, isExpanded)
    }

    model: panels.model
    delegate: VoqaExpansionPanelRadio {
        id: panel
        required property var optionId
        required property string description
        required property string image
        readonly property bool chosen: choice.selectedId === Number(optionId)

        width: root.rowWidth
        list: panels
        canTapOnHeader: !chosen
        backgroundColor: chosen ? "#E0F5FA" : "#E7EEF5"
        elevation: Theme.hideDropShadow ? 0 : 3
        headerBuilder: Component {
            // The text sits in a plain item: the panel list sizes its header by the item's implicit
            // height, which an eliding text would recompute while being read.
            Item {
                implicitHeight: optionHeader.height
                Text {
                    id: optionHeader
                    objectName: "optionHeader"
                    width: parent.width
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 24
                    bottomPadding: 24
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: panel.description
                    font: Theme.fonts.bodyLarge
                    color: Theme.colors.voqaBlack
                }
            }
        }
        body: Component {
            CornerRect {
                implicitHeight: 160
                color: "#FFFFFFFF"
                radius: 10
                roundTop: false
                clip: true
                CachedImage {
                    objectName: "optionImage"
                    anchors.fill: parent
                    url: panel.image
                }
            }
        }
    }
}
