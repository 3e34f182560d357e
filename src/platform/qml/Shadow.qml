import QtQuick
import Voqa.Platform
import Qt5Compat.GraphicalEffects

// Wraps content with one drop shadow: colour, offset, blur and spread as a box shadow has them.
// By default the shadow is the rounded box of the wrapper's own size (`radius` rounds its corners; half
// the side makes a circle). With `followsContent` the shadow takes the content's own shape instead
// (text, pictures); spread does not apply there. A shadow without offset, blur and spread lies under
// what casts it and draws nothing.
Item {
    id: root

    property color color: "transparent"
    property real offsetX: 0
    property real offsetY: 0
    property real blur: 0
    property real spread: 0
    property real radius: 0
    property bool followsContent: false
    readonly property bool drawn: root.followsContent ? contentShadow.visible : boxShadow.drawn
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.x + holder.childrenRect.width
    implicitHeight: holder.childrenRect.y + holder.childrenRect.height

    BoxShadow {
        id: boxShadow
        anchors.fill: parent
        visible: !root.followsContent
        color: root.color
        offsetX: root.offsetX
        offsetY: root.offsetY
        blur: root.blur
        spread: root.spread
        radius: root.radius
    }

    DropShadow {
        id: contentShadow
        anchors.fill: holder
        source: holder
        visible: root.followsContent && root.color.a > 0
                 && (root.offsetX !== 0 || root.offsetY !== 0 || root.blur > 0)
        horizontalOffset: root.offsetX
        verticalOffset: root.offsetY
        radius: root.blur
        samples: Math.ceil(root.blur) * 2 + 1
        color: root.color
        transparentBorder: true
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
