import QtQuick

// A coloured page with a white sheet whose top corners are rounded; the body lies over the whole page
// below its top padding, the header (if any) over the body at (24, 48).
Item {
    id: root

    property color backgroundColor: "white"
    property color sheetColor: "#FFFFFFFF"
    property real sheetTop: 200
    property real bodyTopPadding: 0
    property Component body
    property Component header
    property Component bottomNavigationBar
    property Component floatingActionButton
    property real headerTop: 48

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Item {
        id: page
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBar.top
        clip: true

        Rectangle {
            x: 0
            y: root.sheetTop
            width: page.width
            height: root.height + 20
            radius: 20
            color: root.sheetColor
            // Square bottom corners: the sheet runs past the bottom of the page.
        }

        Loader {
            objectName: "scaffoldBody"
            x: 0
            y: root.bodyTopPadding
            width: page.width
            height: page.height - root.bodyTopPadding
            sourceComponent: root.body
        }

        Loader {
            objectName: "scaffoldHeader"
            x: 24
            y: root.headerTop
            width: page.width - 48
            active: root.header !== null
            sourceComponent: root.header
        }
    }

    Loader {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: item ? (item as Item).implicitHeight : 0
        sourceComponent: root.bottomNavigationBar
    }

    // Centre-docked: centred on the bottom bar's top edge, but never lower than flush with the page's
    // bottom edge, so without a bottom bar the button stays whole.
    Loader {
        objectName: "scaffoldFloatingButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(bottomBar.y - height / 2, root.height - height)
        sourceComponent: root.floatingActionButton
    }
}
