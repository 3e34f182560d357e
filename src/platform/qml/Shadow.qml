import QtQuick
import Voqa.Platform

// Wraps content with one drop shadow: colour, offset, blur and spread as a box shadow has them.
// By default the shadow is the rounded box of the wrapper's own size (`radius` rounds its corners; half
// the side makes a circle). With `followsContent` the shadow takes the shape of the content's texts
// instead; spread does not apply there. A shadow without offset, blur and spread lies under
// what casts it and draws nothing. `fillColor` fills the box itself over the shadow, drawn with it (in
// place of a Rectangle of the wrapper's size and radius under the content); not with `followsContent`.
Item {
    id: root

    property color color: "transparent"
    property real offsetX: 0
    property real offsetY: 0
    property real blur: 0
    property real spread: 0
    property real radius: 0
    property color fillColor: "transparent"
    property bool followsContent: false
    readonly property bool drawn: root.followsContent ? contentShadow.active : boxShadow.drawn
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
        fillColor: root.fillColor
    }

    // Made only when needed, under the content.
    Loader {
        id: contentShadow
        anchors.fill: holder
        active: root.followsContent && root.color.a > 0
                && (root.offsetX !== 0 || root.offsetY !== 0 || root.blur > 0)
        source: "ContentShadow.qml"
        onLoaded: {
            item.owner = root
            item.source = holder
        }
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
