import QtQuick
import Voqa.Components

// The white rounded card of every screen: rounded by `borderRadius`, filled with `color`, with one
// drop shadow (the caller's `boxShadow`, which ignores the theme, or the card shadow of the theme's
// rule), tappable when `tapAction` is set. Its size is its child's unless the caller sets one.
Item {
    id: root

    property var tapAction: null
    property real borderRadius: 20
    property color color: "white"
    // A shadow map {color, offsetX, offsetY, blur, spread}, or null for the card shadow.
    property var boxShadow: null
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.x + holder.childrenRect.width
    implicitHeight: holder.childrenRect.y + holder.childrenRect.height

    ThemedShadow {
        objectName: "shadow"
        anchors.fill: parent
        radius: root.borderRadius
        own: root.boxShadow ? root.boxShadow : Shadows.roundedContainer
        followsTheme: !root.boxShadow

        Rectangle {
            anchors.fill: parent
            radius: root.borderRadius
            color: root.color
        }
    }

    InkArea {
        objectName: "ink"
        anchors.fill: parent
        radius: root.borderRadius
        tapAction: root.tapAction
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
