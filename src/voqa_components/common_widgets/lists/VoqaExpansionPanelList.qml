pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components

// Expandable cards in radio mode: at most one panel is open. A header tap (on panels that allow it)
// opens its panel and closes the open one, reporting through `expansionCallback` first the panel that
// closes, then the tapped one with its new state. Open panels stand apart from closed neighbours by
// `materialGapSize`.
Item {
    id: root

    property list<VoqaExpansionPanelRadio> panels
    property int animationDuration: 200
    property real expandedHeaderPadding: 0
    property color dividerColor: "transparent"
    property color expandIconColor: "#002931"
    property color expandedIconColor: "#00CCB8"
    property real materialGapSize: 16
    readonly property alias state: radio

    signal expansionCallback(int panelIndex, bool isExpanded)

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    // Fast-out-slow-in, the material standard curve.
    readonly property var standardCurve: [0.4, 0, 0.2, 1, 1, 1]

    function tapHeader(index: int): void {
        const reports = radio.tap(index);
        for (const report of reports)
            root.expansionCallback(report[0], report[1]);
    }

    RadioExpansionState {
        id: radio
        values: {
            const out = [];
            for (let i = 0; i < root.panels.length; ++i)
                out.push(root.panels[i].value);
            return out;
        }
    }

    Column {
        id: column
        width: root.width

        Repeater {
            model: root.panels.length

            delegate: Column {
                id: slot

                required property int index
                readonly property VoqaExpansionPanelRadio panel: root.panels[index]
                readonly property bool expanded: radio.expanded[index] === true

                objectName: "panel" + index
                width: column.width

                Item {
                    objectName: "gapBefore"
                    width: parent.width
                    height: radio.gapsBefore[slot.index] === true ? root.materialGapSize : 0
                }

                Rectangle {
                    id: card
                    objectName: "card"
                    width: parent.width
                    height: cardColumn.implicitHeight
                    radius: 10
                    color: slot.panel.backgroundColor

                    ElevationShadow {
                        anchors.fill: parent
                        z: -1
                        radius: 10
                        elevation: slot.panel.elevation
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
                                tapAction: slot.panel.canTapOnHeader ? () => root.tapHeader(slot.index) : null
                            }

                            Item {
                                id: headerArea
                                property real margin: slot.expanded ? root.expandedHeaderPadding : 0
                                // Centred across the row, as the icon is.
                                x: margin
                                y: (headerRow.height - height) / 2
                                width: headerRow.width - iconBox.width - 8 - 2 * margin
                                height: Math.max(48, header.item ? (header.item as Item).implicitHeight : 0)
                                Behavior on margin {
                                    enabled: root.animationDuration > 0
                                    NumberAnimation {
                                        duration: root.animationDuration
                                        easing.type: Easing.BezierSpline
                                        easing.bezierCurve: root.standardCurve
                                    }
                                }

                                Loader {
                                    id: header
                                    width: parent.width
                                    anchors.verticalCenter: parent.verticalCenter
                                    sourceComponent: slot.panel.headerBuilder
                                    // A header that has an `isExpanded` follows its panel; any other header is
                                    // left as it is.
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
                                readonly property string semanticsLabel: slot.panel.canTapOnHeader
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
                                    color: root.expandIconColor
                                    expandedColor: root.expandedIconColor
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
                                enabled: root.animationDuration > 0
                                NumberAnimation {
                                    duration: root.animationDuration
                                    easing.type: Easing.BezierSpline
                                    easing.bezierCurve: root.standardCurve
                                }
                            }
                            Behavior on opacity {
                                enabled: root.animationDuration > 0
                                NumberAnimation { duration: root.animationDuration }
                            }

                            Loader {
                                id: body
                                width: parent.width
                                active: slot.expanded || bodyArea.height > 0
                                sourceComponent: slot.panel.body
                            }
                        }
                    }
                }

                Item {
                    objectName: "gapAfter"
                    width: parent.width
                    height: radio.gapsAfter[slot.index] === true ? root.materialGapSize : 0
                }
            }
        }
    }
}
