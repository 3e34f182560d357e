import QtQuick

// One panel of VoqaExpansionPanelList. `headerBuilder` is created with `isExpanded` set (and kept
// current) when its root declares that property; `body` shows while the panel is open.
QtObject {
    property Component headerBuilder
    property Component body
    property bool canTapOnHeader: false
    property color backgroundColor: "white"
    property real elevation: 0
}
