import QtQuick

// Empty space of app-bar height. It has no width, so it only adds height inside a layout (a Column
// positioner would skip a zero-width item).
Item {
    implicitWidth: 0
    implicitHeight: 91
    width: implicitWidth
    height: implicitHeight
}
