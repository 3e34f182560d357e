import QtQuick

// The look every expanded tile shares.
QtObject {
    readonly property color headerColor: "#FFFFFF"
    readonly property color headerSplashColor: "#EEEEEE"
    readonly property real headerPadding: 24
    readonly property real leadingPadding: 4
    readonly property real titlePadding: 0
    readonly property real trailingPadding: 4
    readonly property color contentBackgroundColor: "#FFFFFF"
    readonly property real contentPaddingLeft: 24
    readonly property real contentPaddingTop: 0
    readonly property real contentPaddingRight: 24
    readonly property real contentPaddingBottom: 24
}
