// Not bound: the caller's head and the widget's lead are components its header loads.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// The question body's one list, padded 24 on both sides, which scrolls also when its content fits: the
// caller's head (title and subtitle), the answer widget's lead (what stands above its options), then
// the widget's rows, then room for the docked button. A view makes only the rows on screen or near it.
ListView {
    id: root
    objectName: "questionScroll"

    property Component head
    property Component lead
    // The width of the head, the lead and each row.
    readonly property real rowWidth: width - leftMargin - rightMargin

    leftMargin: 24
    rightMargin: 24
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true

    HoldsBeginning { view: root }

    header: Column {
        width: root.rowWidth
        Loader {
            width: parent.width
            sourceComponent: root.head
        }
        Loader {
            width: parent.width
            sourceComponent: root.lead
        }
    }
    footer: Item { width: 1; height: 96 }
}
