import QtQuick
import QtQuick.Shapes

// A capsule (fully rounded ends) filled with a linear gradient from its bottom-left corner to its
// top-right corner.
Shape {
    id: root

    property color startColor: "white"
    property color endColor: "black"
    readonly property real r: Math.min(width, height) / 2

    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0
            y1: root.height
            x2: root.width
            y2: 0
            GradientStop { position: 0; color: root.startColor }
            GradientStop { position: 1; color: root.endColor }
        }
        startX: root.r
        startY: 0
        PathLine { x: root.width - root.r; y: 0 }
        PathArc { x: root.width - root.r; y: root.height; radiusX: root.r; radiusY: root.r }
        PathLine { x: root.r; y: root.height }
        PathArc { x: root.r; y: 0; radiusX: root.r; radiusY: root.r }
    }
}
