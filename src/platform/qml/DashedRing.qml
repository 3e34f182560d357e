import QtQuick
import Voqa.Platform
import QtQuick.Shapes

// A circular progress ring, solid or dashed: a background ring under the part of it that the progress
// covers. Children are centred inside the ring (the score text, for instance). With an animation
// duration above 0, a new progress value is reached over that time along the given cubic curve.
Item {
    id: root

    property real progress: 0
    property real maxProgress: 100
    property real startAngle: 0
    property real sweepAngle: 360
    property int dashCount: 0
    property real gapAngle: 0
    property real foregroundStrokeWidth: 8
    property real backgroundStrokeWidth: 8
    property color foregroundColor: "black"
    property color backgroundColor: "transparent"
    property int capStyle: ShapePath.FlatCap
    property int animationDuration: 0
    // Control points of a cubic curve from (0, 0) to (1, 1); the default eases out.
    property var easingCurve: [0, 0, 0.58, 1, 1, 1]
    // The progress as drawn at this moment (it trails `progress` while animating).
    property real shownProgress: progress
    readonly property alias geometry: foreground
    default property alias content: centre.data

    Behavior on shownProgress {
        enabled: root.animationDuration > 0
        NumberAnimation {
            duration: root.animationDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: root.easingCurve
        }
    }

    DashedRingGeometry {
        id: background
        width: root.width
        height: root.height
        strokeWidth: Math.max(root.foregroundStrokeWidth, root.backgroundStrokeWidth)
        startAngle: root.startAngle
        sweepAngle: root.sweepAngle
        dashCount: root.dashCount
        gapAngle: root.gapAngle
        progress: 0
        maxProgress: root.maxProgress
    }

    DashedRingGeometry {
        id: foreground
        width: root.width
        height: root.height
        strokeWidth: background.strokeWidth
        startAngle: root.startAngle
        sweepAngle: root.sweepAngle
        dashCount: root.dashCount
        gapAngle: root.gapAngle
        progress: root.shownProgress
        maxProgress: root.maxProgress
    }

    // The background is stroked opaque and faded as a whole: a see-through stroke darkens wherever
    // the arc's segments overlap, which draws seams across a pale ring.
    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4
        opacity: root.backgroundColor.a

        ShapePath {
            objectName: "backgroundPath"
            strokeColor: Qt.rgba(root.backgroundColor.r, root.backgroundColor.g, root.backgroundColor.b, 1)
            strokeWidth: root.backgroundStrokeWidth
            fillColor: "transparent"
            capStyle: root.capStyle
            PathMultiline {
                paths: background.backgroundPaths
            }
        }
    }

    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            objectName: "foregroundPath"
            strokeColor: root.foregroundColor
            strokeWidth: root.foregroundStrokeWidth
            fillColor: "transparent"
            capStyle: root.capStyle
            PathMultiline {
                paths: foreground.foregroundPaths
            }
        }
    }

    Item {
        id: centre
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
