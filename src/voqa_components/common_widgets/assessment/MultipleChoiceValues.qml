// Not bound: the caller's head is a component its header loads.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// A grid of option buttons, two columns under the demonstration video when there is one, one column
// otherwise. A tap chooses the option and reports its value, also when it was chosen already. The grid
// is the question's list (see QuestionList): the caller's head and the video above it, room for the
// docked button below, and only the rows on screen or near it are made.
GridView {
    id: root
    objectName: "choiceGrid"

    required property AssessmentQuestion question
    property string url
    property string initialValue
    property Component head
    signal answered(string value)

    readonly property int columns: url !== "" ? 2 : 1
    // The list's padding of 24 holds the grid, whose own padding is 8; buttons stand 8 apart across and
    // 16 apart down.
    readonly property real rowWidth: width - leftMargin - rightMargin
    readonly property real buttonWidth: (rowWidth - 16 - (columns - 1) * 8) / columns

    leftMargin: 24
    rightMargin: 24
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    cellWidth: rowWidth / columns
    cellHeight: 80 + 16

    HoldsBeginning { view: root }

    AnswerChoice {
        id: choice
        question: root.question
        initialValue: root.initialValue
        onAnswered: value => root.answered(value)
    }

    model: root.question ? root.question.options : null

    header: Column {
        width: root.rowWidth
        Loader {
            width: parent.width
            sourceComponent: root.head
        }
        Item {
            objectName: "choiceVideoBox"
            visible: root.url !== ""
            width: parent.width
            height: visible ? 235 + 36 : 0
            CachedVideoPlayerWidget {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 235
                url: root.url
            }
        }
        Item { width: 1; height: 8 }
    }
    // The grid's padding below its last row (which carries no gap under it), then room for the button.
    footer: Item { width: 1; height: 8 - 16 + 96 }

    delegate: Item {
        id: cell
        required property int index
        required property string description
        required property string value
        readonly property bool chosen: choice.selectedValue === value
        readonly property int column: index % root.columns

        width: root.cellWidth
        height: root.cellHeight

        Item {
            objectName: "choice" + cell.index
            x: 8 + cell.column * (root.buttonWidth + 8) - cell.column * root.cellWidth
            width: root.buttonWidth
            height: 80

            ElevationShadow {
                anchors.fill: parent
                radius: 10
                elevation: Theme.hideDropShadow ? 0 : 1
            }
            Rectangle {
                objectName: "choiceBox"
                anchors.fill: parent
                radius: 10
                color: cell.chosen ? "#D6F6F3" : Theme.colors.voqaBeige
            }
            InkArea {
                anchors.fill: parent
                radius: 10
                onClicked: choice.choose(cell.index)
            }
            Text {
                anchors.fill: parent
                anchors.margins: 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: cell.description
                font: Theme.fonts.bodyLarge
                color: Theme.colors.voqaBlack
            }
        }
    }
}
