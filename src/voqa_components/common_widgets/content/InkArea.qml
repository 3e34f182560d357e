import QtQuick

// The touch surface of a tappable card: a highlight of `splashColor` in the card's shape while pressed,
// and `clicked` on a click. Disabled, it takes no input and shows no highlight. Place it under the
// card's content so that controls inside the card keep their own input.
MouseArea {
    id: root

    property color splashColor: "#1F000000"
    property real radius: 0
    property bool roundTop: true
    property bool roundBottom: true

    CornerRect {
        objectName: "inkHighlight"
        anchors.fill: parent
        color: root.splashColor
        radius: root.radius
        roundTop: root.roundTop
        roundBottom: root.roundBottom
        opacity: root.pressed ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }
}
