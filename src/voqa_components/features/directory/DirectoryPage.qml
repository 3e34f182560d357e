pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Voqa.Components
import Voqa.Platform

// The default start page: two cards, to the assessments and to the prescriptions.
Page {
    id: page
    objectName: "directoryPage"

    DirectoryModel { id: directory }

    header: ToolBar {
        id: bar
        objectName: "directoryAppBar"
        // The app bar's elevation: none when drop shadows are hidden.
        property int elevation: Theme.hideDropShadow ? 0 : 3
        height: 56
        background: Item {
            ElevationShadow {
                objectName: "appBarShadow"
                anchors.fill: parent
                elevation: bar.elevation
            }
            Rectangle {
                anchors.fill: parent
                color: Theme.appBarColor
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.colors.voqaNavy }
                    GradientStop { position: 1; color: Theme.colors.assessments }
                }
            }
        }
        Image {
            objectName: "directoryLogo"
            anchors.centerIn: parent
            height: 16
            fillMode: Image.PreserveAspectFit
            source: Assets.url("assets/voqa_logo_white.svg")
            sourceSize.height: 32
        }
        CloseSdkButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: "#FFFFFFFF"
        }
    }

    footer: PoweredByBottom { color: "#FFFFFFFF" }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true

        Column {
            id: column
            objectName: "directoryColumn"
            anchors.horizontalCenter: parent.horizontalCenter
            Item { width: 1; height: 32 }
            Repeater {
                model: directory.cards
                delegate: Column {
                    id: entry
                    required property int index
                    required property string name
                    required property string caption
                    required property string heading
                    required property color color
                    required property string thumbnail
                    anchors.horizontalCenter: parent.horizontalCenter
                    Item { width: 1; height: entry.index === 1 ? 40 : 0 }
                    Text {
                        objectName: entry.name + "Caption"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: entry.caption
                        font: Theme.fonts.bodyLarge
                        color: Theme.textColor
                    }
                    Text {
                        objectName: entry.name + "Heading"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: entry.heading
                        font: Theme.fonts.headlineLarge
                        color: entry.color
                    }
                    Item { width: 1; height: 8 }
                    // The tap area holds the white box padded by 2.
                    Item {
                        objectName: entry.name + "Card"
                        width: 264
                        height: 224
                        anchors.horizontalCenter: parent.horizontalCenter

                        ThemedShadow {
                            objectName: entry.name + "CardBox"
                            x: 2
                            y: 2
                            width: 260
                            height: 220
                            radius: 10
                            own: Shadows.dashboardIcon

                            Rectangle {
                                width: 260
                                height: 220
                                radius: 10
                                color: "#FFFFFFFF"
                                RoundedImage {
                                    objectName: entry.name + "Thumbnail"
                                    anchors.centerIn: parent
                                    width: 200
                                    height: 200
                                    radius: 10
                                    source: entry.thumbnail
                                }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: entry.color
                            opacity: cardTap.pressed ? 0.25 : 0
                        }
                        MouseArea {
                            id: cardTap
                            anchors.fill: parent
                            onClicked: directory.open(entry.name)
                        }
                    }
                }
            }
            Item { width: 1; height: 16 }
        }
    }
}
