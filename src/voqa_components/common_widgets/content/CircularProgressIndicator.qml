import QtQuick
import Voqa.Platform
import Voqa.Components

// An indeterminate circular progress indicator: three quarters of the circle inscribed in the box, its
// stroke centred on that circle, turning once every 1.333 s. The toolkit's default is 36 across with a
// stroke of 4 in the primary colour; loading pages ask for larger ones. The arc is painted once and turned
// by an animator, which runs on the render thread: a page that waits with a spinner (a picture loading,
// an answer awaited) leaves its UI thread free.
Item {
    id: root

    property real strokeWidth: 4
    property color color: Theme.colorScheme.primary
    property bool running: visible

    implicitWidth: 36
    implicitHeight: 36

    StrokedArc {
        id: arc
        objectName: "progressArc"
        // Half the stroke lies outside the circle of the box.
        anchors.fill: parent
        anchors.margins: -root.strokeWidth / 2
        color: root.color
        strokeWidth: root.strokeWidth
        sweep: 270

        // While stopped it keeps where it was (at rest: from the top).
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1333
            loops: Animation.Infinite
            running: root.running
        }
    }
}
