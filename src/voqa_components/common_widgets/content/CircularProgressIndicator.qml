import QtQuick
import Voqa.Platform
import Voqa.Components

// An indeterminate circular progress indicator: an arc that turns and grows and shrinks on the circle
// inscribed in the box, its stroke centred on that circle. The toolkit's default is 36 across with a
// stroke of 4 in the primary colour; loading pages ask for larger ones.
Item {
    id: root

    property real strokeWidth: 4
    property color color: Theme.colorScheme.primary
    property bool running: visible

    implicitWidth: 36
    implicitHeight: 36

    SpinningArc {
        objectName: "progressArc"
        // Half the stroke lies outside the circle of the box.
        anchors.fill: parent
        anchors.margins: -root.strokeWidth / 2
        color: root.color
        strokeWidth: root.strokeWidth

        // One turn of the arc; while stopped it keeps where it was (at rest: from the top, three quarters).
        NumberAnimation on phase {
            from: 0
            to: 1
            duration: 1333
            loops: Animation.Infinite
            running: root.running
        }
    }
}
