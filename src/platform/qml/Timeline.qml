pragma ComponentBehavior: Bound
import QtQuick

// A vertical timeline with its nodes at the leading edge: one tile per model entry, each an indicator
// beside its content, consecutive indicators joined by a connector line. Nothing is drawn before the
// first indicator or after the last. The indicator and content delegates are created with the
// properties `index` and `modelData` set.
Item {
    id: root

    property var model: []
    property Component indicatorDelegate
    property Component contentDelegate
    // Where the indicator stands along its tile, 0 at the top, 1 at the bottom.
    property real indicatorPosition: 0.5
    // Width of the node column; wider indicators widen it.
    property real indicatorSize: 16
    property color connectorColor: "black"
    property real connectorThickness: 1
    readonly property int count: tiles.count

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width

        Repeater {
            id: tiles
            model: root.model

            delegate: Item {
                id: tile

                required property int index
                required property var modelData
                readonly property bool first: index === 0
                readonly property bool last: index === tiles.count - 1
                property Item indicatorItem: null
                property Item contentItem: null
                readonly property real nodeWidth: Math.max(root.indicatorSize,
                                                           indicatorItem ? indicatorItem.implicitWidth : 0)
                readonly property real indicatorHeight: indicatorItem ? indicatorItem.implicitHeight
                                                                      : root.indicatorSize
                readonly property real indicatorY: root.indicatorPosition * (height - indicatorHeight)

                objectName: "timelineTile" + index
                width: column.width
                height: Math.max(indicatorHeight, contentItem ? contentItem.implicitHeight : 0)

                Rectangle {
                    objectName: "connectorBefore"
                    visible: !tile.first && height > 0
                    x: (tile.nodeWidth - width) / 2
                    width: root.connectorThickness
                    height: tile.indicatorY
                    color: root.connectorColor
                }

                Rectangle {
                    objectName: "connectorAfter"
                    visible: !tile.last && height > 0
                    x: (tile.nodeWidth - width) / 2
                    y: tile.indicatorY + tile.indicatorHeight
                    width: root.connectorThickness
                    height: tile.height - y
                    color: root.connectorColor
                }

                Item {
                    id: node
                    width: tile.nodeWidth
                    height: tile.indicatorHeight
                    y: tile.indicatorY
                }

                Item {
                    id: body
                    x: tile.nodeWidth
                    width: tile.width - x
                    height: tile.height
                }

                Component.onCompleted: {
                    const props = { index: tile.index, modelData: tile.modelData };
                    if (root.indicatorDelegate)
                        indicatorItem = root.indicatorDelegate.createObject(node, props);
                    if (root.contentDelegate) {
                        contentItem = root.contentDelegate.createObject(body, props);
                        if (contentItem)
                            contentItem.width = Qt.binding(() => body.width);
                    }
                    if (indicatorItem)
                        indicatorItem.anchors.horizontalCenter = node.horizontalCenter;
                }
            }
        }
    }
}
