import QtQuick
import Qt5Compat.GraphicalEffects

// A loading skeleton effect: the children (usually white boxes) are drawn in a band of colour that
// sweeps from the base colour through the highlight colour and back, left to right, again and again.
// Only the children's shape counts; their own colours are replaced.
Item {
    id: root

    property color baseColor: "#E0E0E0"
    property color highlightColor: "#F5F5F5"
    property int period: 1500
    property bool running: true
    // Where the highlight's centre stands, from -0.5 (left of the box) to 1.5 (right of it).
    property real phase: -0.5
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.x + holder.childrenRect.width
    implicitHeight: holder.childrenRect.y + holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        visible: false
    }

    Item {
        id: band
        anchors.fill: parent
        visible: false
        clip: true

        Rectangle {
            objectName: "shimmerGradient"
            width: root.width * 3
            height: root.height
            x: (root.phase - 1.5) * root.width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: root.baseColor }
                GradientStop { position: 0.35; color: root.baseColor }
                GradientStop { position: 0.5; color: root.highlightColor }
                GradientStop { position: 0.65; color: root.baseColor }
                GradientStop { position: 1.0; color: root.baseColor }
            }
        }
    }

    OpacityMask {
        anchors.fill: parent
        source: band
        maskSource: holder
    }

    NumberAnimation {
        target: root
        property: "phase"
        from: -0.5
        to: 1.5
        duration: root.period
        loops: Animation.Infinite
        running: root.running && root.visible
    }
}
