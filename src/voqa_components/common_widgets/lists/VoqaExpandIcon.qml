import QtQuick
import Voqa.Components
import Voqa.Platform

// The static mark of a panel's state: a tick in `expandedColor` when open, a chevron in `color` when
// closed. It neither animates nor takes taps.
Item {
    id: root

    property bool isExpanded: false
    property real size: 35
    property real leftPadding: 16
    property real topPadding: 24
    property real rightPadding: 16
    property real bottomPadding: 24
    property color color: "#002931"
    property color expandedColor: "#00CCB8"

    implicitWidth: leftPadding + size + rightPadding
    implicitHeight: topPadding + size + bottomPadding

    TintedSvg {
        objectName: "expandIconGlyph"
        x: root.leftPadding
        y: root.topPadding
        width: root.size
        height: root.size
        source: root.isExpanded ? Assets.url("assets/icon_check.svg")
                                : Assets.url("assets/icon_expand_more.svg")
        color: root.isExpanded ? root.expandedColor : root.color
    }
}
