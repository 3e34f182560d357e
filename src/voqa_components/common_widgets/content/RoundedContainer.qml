import QtQuick
import Voqa.Components

// The white rounded card of every screen: rounded by `borderRadius`, filled with `color`, with one
// drop shadow (the card shadow of the theme's rule unless the caller gives its own `boxShadow`), and
// `tapped` on a tap while `tappable`. Its size is its child's unless the caller sets one.
Item {
    id: root

    property bool tappable: false
    property real borderRadius: 20
    property color color: "white"
    property shadowSpec boxShadow: Shadows.roundedContainer
    // Off, `boxShadow` stays drawn while the theme hides drop shadows.
    property bool shadowFollowsTheme: true
    default property alias content: holder.data

    signal tapped()

    implicitWidth: holder.childrenRect.x + holder.childrenRect.width
    implicitHeight: holder.childrenRect.y + holder.childrenRect.height

    ThemedShadow {
        objectName: "shadow"
        anchors.fill: parent
        radius: root.borderRadius
        own: root.boxShadow
        followsTheme: root.shadowFollowsTheme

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
        enabled: root.tappable
        onClicked: root.tapped()
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
