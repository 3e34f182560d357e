import QtQuick
import Voqa.Components

// A white rounded card with a header (title and trailing item) that opens a content area below it.
// Open and closed follow `controller`; a header tap (only when enabled) toggles the controller and
// then signals `tapped`. The shadow deepens while open.
Item {
    id: root

    property Component title
    property Component trailing
    property Component content
    property ExpandedTileThemeData theme: ExpandedTileThemeData {}
    property ExpandedTileController controller: null
    // The ease curve.
    property var expansionAnimationCurve: [0.25, 0.1, 0.25, 1.0, 1, 1]
    property int expansionDuration: 200
    readonly property bool isExpanded: controller ? controller.isExpanded : false

    signal tapped()

    implicitWidth: 300
    implicitHeight: 4 + card.height + 4

    function tapHeader(): void {
        if (!root.enabled || !root.controller)
            return;
        root.controller.toggle();
        root.tapped();
    }

    ThemedShadow {
        id: card
        objectName: "tileCard"
        x: 16
        y: 4
        width: root.width - 32
        height: header.height + contentArea.height
        radius: 20
        own: root.isExpanded ? Shadows.tileExpanded : Shadows.tileCollapsed

        CornerRect {
            id: header
            objectName: "header"
            width: parent.width
            height: headerRow.height + 2 * root.theme.headerPadding
            radius: 20
            roundBottom: !root.isExpanded
            color: root.theme.headerColor

            InkArea {
                objectName: "headerInk"
                anchors.fill: parent
                radius: 20
                roundBottom: !root.isExpanded
                splashColor: root.theme.headerSplashColor
                onClicked: root.tapHeader()
            }

            Item {
                id: headerRow
                x: root.theme.headerPadding
                y: root.theme.headerPadding
                width: parent.width - 2 * root.theme.headerPadding
                height: Math.max(titleLoader.height, trailingLoader.height)

                Loader {
                    id: titleLoader
                    objectName: "title"
                    x: root.theme.titlePadding
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - trailingBox.width - 2 * root.theme.titlePadding
                    sourceComponent: root.title
                }

                Item {
                    id: trailingBox
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: trailingLoader.width + 2 * root.theme.trailingPadding
                    height: trailingLoader.height

                    Loader {
                        id: trailingLoader
                        objectName: "trailing"
                        x: root.theme.trailingPadding
                        sourceComponent: root.trailing
                    }
                }
            }
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            y: header.height
            width: parent.width
            height: root.isExpanded ? contentBox.height : 0
            clip: true
            Behavior on height {
                enabled: root.expansionDuration > 0
                NumberAnimation {
                    duration: root.expansionDuration
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: root.expansionAnimationCurve
                }
            }

            CornerRect {
                id: contentBox
                objectName: "contentBox"
                width: parent.width
                height: contentLoader.height + root.theme.contentPaddingTop + root.theme.contentPaddingBottom
                radius: 20
                roundTop: false
                color: root.theme.contentBackgroundColor
                visible: root.isExpanded || contentArea.height > 0

                Loader {
                    id: contentLoader
                    x: root.theme.contentPaddingLeft
                    y: root.theme.contentPaddingTop
                    width: parent.width - root.theme.contentPaddingLeft - root.theme.contentPaddingRight
                    active: root.isExpanded || contentArea.height > 0
                    sourceComponent: root.content
                }
            }
        }
    }
}
