import QtQuick
import Voqa.Platform
import Voqa.Components

// An answer of the session builder: a white rounded box of `size`, bordered in the session colour and
// written bold in navy while selected.
ThemedShadow {
    id: root

    property size size: Qt.size(75, 75)
    property string label
    property bool isSelected: false
    signal pressed()

    // Never wider than the row of answers: a wide answer fills it instead of running past the tile.
    width: parent ? Math.min(size.width, parent.width) : size.width
    height: size.height
    radius: 10
    own: Shadows.answerBox

    Rectangle {
        objectName: "answerBox"
        width: root.width
        height: root.height
        radius: 10
        color: "#FFFFFFFF"
        border.width: 1
        border.color: root.isSelected ? Theme.colors.session : "#FFFFFFFF"

        Text {
            objectName: "answerText"
            anchors.centerIn: parent
            width: parent.width - 8
            // The lines that fit the box, the last one cut with an ellipsis.
            height: parent.height - 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.label
            font: root.isSelected ? Theme.weighted(Theme.fonts.bodyMedium, 700) : Theme.fonts.bodyMedium
            color: root.isSelected ? Theme.colors.voqaNavy : Theme.textColor
        }
    }

    TapHandler {
        onTapped: root.pressed()
    }
}
