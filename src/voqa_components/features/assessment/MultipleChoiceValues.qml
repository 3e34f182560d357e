pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components

// A grid of option buttons, two columns under the demonstration video when there is one, one column
// otherwise. A tap chooses the option and reports its value, also when it was chosen already.
Column {
    id: root

    required property AssessmentQuestion question
    property string url
    property string initialValue
    signal answered(string value)

    readonly property int columns: url !== "" ? 2 : 1

    AnswerChoice {
        id: choice
        question: root.question
        initialValue: root.initialValue
        onAnswered: value => root.answered(value)
    }

    Item {
        objectName: "choiceVideoBox"
        visible: root.url !== ""
        width: root.width
        height: visible ? 235 + 36 : 0
        CachedVideoPlayerWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250
            height: 235
            url: root.url
        }
    }

    Grid {
        id: grid
        objectName: "choiceGrid"
        x: 8
        width: root.width - 16
        topPadding: 8
        bottomPadding: 8
        columns: root.columns
        rowSpacing: 16
        columnSpacing: 8

        Repeater {
            model: root.question ? root.question.options : null
            delegate: Item {
                id: cell
                required property int index
                required property string description
                required property string value
                readonly property bool chosen: choice.selectedValue === value

                objectName: "choice" + index
                width: (grid.width - (root.columns - 1) * grid.columnSpacing) / root.columns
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
                    tapAction: () => choice.choose(cell.index)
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
}
