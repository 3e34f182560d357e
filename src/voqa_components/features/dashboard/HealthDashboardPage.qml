pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Voqa.Platform
import Voqa.Components

// The movement-health dashboard: one tile per feature the host lists, each opening its page.
Page {
    id: page
    objectName: "healthDashboardPage"

    HealthDashboardModel { id: pageModel }

    background: Rectangle { color: Theme.colors.voqaBeige }
    // The sheet runs past the bottom of the page and is cut there.
    clip: true

    // The white sheet: square bottom corners, running past the bottom of the page.
    Rectangle {
        objectName: "dashboardSheet"
        y: 200
        width: page.width
        height: page.height + 20
        radius: 20
        color: "#FFFFFFFF"
    }

    Flickable {
        objectName: "dashboardContent"
        x: 0
        y: 64
        width: page.width
        height: page.height - 64
        contentWidth: width
        contentHeight: column.height
        clip: true

        Column {
            id: column
            x: 16
            width: parent.width - 32

            // A row centring its children across: the close button stands level with the heading's middle.
            Item {
                width: parent.width
                height: Math.max(heading.height, close.height)
                Text {
                    id: heading
                    objectName: "dashboardHeading"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Movement\nHealth Dashboard"
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    font: Theme.fonts.headlineMedium
                    color: Theme.colors.voqaNavy
                }
                CustomCloseButton {
                    id: close
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item { width: 1; height: 38 }

            Repeater {
                model: pageModel.tiles
                delegate: Item {
                    id: tile
                    required property string key
                    required property string icon
                    required property string title
                    required property string subtitle
                    objectName: "tile_" + key
                    width: column.width
                    height: card.height + 12

                    RoundedContainer {
                        id: card
                        objectName: "tileCard"
                        width: parent.width
                        height: row.height + 48
                        tappable: true
                        onTapped: pageModel.open(tile.key)

                        Row {
                            id: row
                            x: 24
                            y: 24
                            width: parent.width - 48
                            spacing: 16
                            ThemedShadow {
                                objectName: "tileIconCircle"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 56
                                height: 56
                                radius: 28
                                own: Shadows.dashboardIcon
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 28
                                    color: "#FFFFFFFF"
                                    Image {
                                        anchors.fill: parent
                                        anchors.margins: 12
                                        fillMode: Image.PreserveAspectFit
                                        sourceSize.width: 64
                                        sourceSize.height: 64
                                        source: Assets.url(tile.icon)
                                    }
                                }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 56 - 16
                                Text {
                                    objectName: "tileTitle"
                                    width: parent.width
                                    text: tile.title
                                    textFormat: Text.PlainText
                                    font: Theme.fonts.headlineSmall
                                    color: Theme.colors.voqaNavy
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    objectName: "tileSubtitle"
                                    width: parent.width
                                    text: tile.subtitle
                                    textFormat: Text.PlainText
                                    font: Theme.fonts.bodyMedium
                                    color: Theme.textColor
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
