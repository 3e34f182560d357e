pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components

// One panel of a VoqaExpansionPanelList, made by the list view that shows the list's rows: a card whose
// header (`headerBuilder`, made with `isExpanded` set and kept current when its root declares that
// property) sits over its body, which shows while the panel is open, with the list's gaps around it.
Column {
    id: slot

    required property int index
    property VoqaExpansionPanelList list
    property Component headerBuilder
    property Component body
    property bool canTapOnHeader: false
    property color backgroundColor: "white"
    property real elevation: 0

    // The open value is read so that the panel follows every change of the list's state.
    readonly property bool expanded: list !== null && list.state.openValue !== undefined
                                     && list.state.isExpanded(index)

    objectName: "panel" + index

    Item {
        objectName: "gapBefore"
        width: parent.width
        height: slot.expanded && slot.list.state.gapBefore(slot.index) ? slot.list.materialGapSize : 0
    }

    Rectangle {
        id: card
        objectName: "card"
        width: parent.width
        height: cardColumn.implicitHeight
        radius: 10
        color: slot.backgroundColor

        ElevationShadow {
            anchors.fill: parent
            z: -1
            radius: 10
            elevation: slot.elevation
        }

        Column {
            id: cardColumn
            width: parent.width

            Item {
                id: headerRow
                objectName: "headerRow"
                width: parent.width
                height: Math.max(headerArea.height + 2 * headerArea.margin, iconBox.height)

                InkArea {
                    objectName: "headerInk"
                    anchors.fill: parent
                    radius: 10
                    roundBottom: !slot.expanded
                    enabled: slot.canTapOnHeader
                    onClicked: slot.list.tapHeader(slot.index)
                }

                Item {
                    id: headerArea
                    property real margin: slot.expanded ? slot.list.expandedHeaderPadding : 0
                    // Centred across the row, as the icon is.
                    x: margin
                    y: (headerRow.height - height) / 2
                    width: headerRow.width - iconBox.width - 8 - 2 * margin
                    height: Math.max(48, header.item ? (header.item as Item).implicitHeight : 0)
                    Behavior on margin {
                        enabled: slot.list.animationDuration > 0
                        NumberAnimation {
                            duration: slot.list.animationDuration
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: slot.list.standardCurve
                        }
                    }

                    Loader {
                        id: header
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: slot.headerBuilder
                        // A header that has an `isExpanded` follows its panel; any other header is left
                        // as it is.
                        onLoaded: {
                            if ("isExpanded" in item)
                                item["isExpanded"] = Qt.binding(() => slot.expanded);
                        }
                    }
                }

                Item {
                    id: iconBox
                    objectName: "expandIconBox"
                    // What assistive technology reads when the header itself is not a button.
                    readonly property string semanticsLabel: slot.canTapOnHeader
                                                             ? "" : (slot.expanded ? "Collapse" : "Expand")
                    x: headerRow.width - width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: icon.implicitWidth
                    height: icon.implicitHeight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: semanticsLabel

                    VoqaExpandIcon {
                        id: icon
                        objectName: "expandIcon"
                        isExpanded: slot.expanded
                        color: slot.list.expandIconColor
                        expandedColor: slot.list.expandedIconColor
                    }
                }
            }

            Item {
                id: bodyArea
                objectName: "bodyArea"
                width: parent.width
                height: slot.expanded && body.item ? (body.item as Item).implicitHeight : 0
                clip: true
                opacity: slot.expanded ? 1 : 0
                Behavior on height {
                    enabled: slot.list.animationDuration > 0
                    NumberAnimation {
                        duration: slot.list.animationDuration
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: slot.list.standardCurve
                    }
                }
                Behavior on opacity {
                    enabled: slot.list.animationDuration > 0
                    NumberAnimation { duration: slot.list.animationDuration }
                }

                Loader {
                    id: body
                    width: parent.width
                    active: slot.expanded || bodyArea.height > 0
                    sourceComponent: slot.body
                }
            }
        }
    }

    Item {
        objectName: "gapAfter"
        width: parent.width
        height: slot.expanded && slot.list.state.gapAfter(slot.index) ? slot.list.materialGapSize : 0
    }
}
