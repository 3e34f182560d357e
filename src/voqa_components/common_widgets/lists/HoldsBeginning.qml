pragma ComponentBehavior: Bound
import QtQuick

// Holds a list or grid view at its beginning until it is scrolled. A view keeps its first row where it is
// when what stands above it grows (a column lays itself out a frame after it is made, texts wrap again
// once the view has its width), which would open the page scrolled past its top.
QtObject {
    id: root

    required property Flickable view
    property bool holding: true
    // The origin the view was last held to: a move of the content at the same origin is a scroll.
    property real heldOrigin: 0

    readonly property Connections viewChanges: Connections {
        target: root.holding ? root.view : null
        function onOriginYChanged(): void {
            root.hold();
        }
        function onContentYChanged(): void {
            if (root.view.originY === root.heldOrigin
                    && Math.abs(root.view.contentY - (root.view.originY - root.view.topMargin)) > 0.5)
                root.holding = false;
        }
    }

    function hold(): void {
        heldOrigin = view.originY;
        view.contentY = view.originY - view.topMargin;
    }
    Component.onCompleted: hold()
}
