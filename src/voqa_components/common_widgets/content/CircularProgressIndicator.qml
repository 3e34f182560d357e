import QtQuick
import QtQuick.Shapes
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

    Shape {
        id: ring
        objectName: "progressArc"
        anchors.fill: parent
        readonly property real radius: Math.min(width, height) / 2
        // At rest the arc starts at the top and runs clockwise around three quarters of the circle.
        property real sweep: 270

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: ring.sweep
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1333
            loops: Animation.Infinite
            running: root.running
        }
        // Targeted rather than a value source, so the arc keeps its resting sweep while stopped.
        SequentialAnimation {
            loops: Animation.Infinite
            running: root.running
            NumberAnimation {
                target: ring; property: "sweep"; from: 270; to: 20; duration: 666; easing.type: Easing.InOutCubic
            }
            NumberAnimation {
                target: ring; property: "sweep"; from: 20; to: 270; duration: 666; easing.type: Easing.InOutCubic
            }
        }
    }
}
