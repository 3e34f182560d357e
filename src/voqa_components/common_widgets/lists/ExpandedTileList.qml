pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components

// Tiles from `itemBuilder` (an ExpandedTile component; it is created with `index` and `controller`
// set), each with its own controller; at most `maxOpened` tiles stay open, and opening one more closes
// the one opened last. As tall as its tiles.
Item {
    id: root

    property int itemCount: 0
    property Component itemBuilder
    property int maxOpened: 1
    readonly property alias state: listState

    implicitWidth: 300
    implicitHeight: column.implicitHeight

    ExpandedTileListState {
        id: listState
        itemCount: root.itemCount
        maxOpened: root.maxOpened
    }

    Column {
        id: column
        width: root.width

        Repeater {
            model: root.itemCount

            delegate: Item {
                id: slot

                required property int index
                property Item tile: null

                width: column.width
                height: tile ? tile.implicitHeight : 0

                Component.onCompleted: {
                    if (!root.itemBuilder)
                        return;
                    const controller = listState.controllerAt(index);
                    tile = root.itemBuilder.createObject(slot, { index: index, controller: controller });
                    if (!tile)
                        return;
                    // The list owns the controller, whatever the builder put there.
                    tile.controller = controller;
                    tile.tapped.connect(() => listState.tileTapped(slot.index));
                    tile.width = Qt.binding(() => slot.width);
                }
            }
        }
    }
}
