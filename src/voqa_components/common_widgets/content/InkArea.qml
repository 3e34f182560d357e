import QtQuick

// The touch surface of a tappable card: a highlight of `splashColor` in the card's shape while pressed,
// and `tapAction` on a click. Without an action it takes no input and shows no highlight. Place it
// under the card's content so that controls inside the card keep their own input.
MouseArea {
    id: root

    property var tapAction: null
    property var doubleTapAction: null
    property color splashColor: "#1F000000"
    property real radius: 0
    property bool roundTop: true
    property bool roundBottom: true

    enabled: typeof tapAction === "function" || typeof doubleTapAction === "function"
    onClicked: run(tapAction)
    onDoubleClicked: run(doubleTapAction)

    // Runs a callback property. A property that holds a function can only be a var in QML; the call goes
    // through this typed function.
    function run(action: var): void {
        if (typeof action === "function")
            action();
    }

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
