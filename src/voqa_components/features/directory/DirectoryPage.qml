import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Voqa.Components
import Voqa.Platform
import Qt5Compat.GraphicalEffects

// The default start page: two cards, to the assessments and to the prescriptions.
Page {
    id: page
    objectName: "directoryPage"

    DirectoryModel { id: model }

    header: ToolBar {
        id: bar
        height: 56
        Material.elevation: Theme.hideDropShadow ? 0 : 3
        background: Rectangle {
            color: Theme.appBarColor
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.colors.voqaNavy }
                    GradientStop { position: 1; color: Theme.colors.assessments }
                }
            }
            // The bar's elevation: 3, or none when drop shadows are hidden.
            Rectangle {
                objectName: "appBarShadow"
                anchors.top: parent.bottom
                width: parent.width
                height: 3
                visible: !Theme.hideDropShadow
                gradient: Gradient {
                    GradientStop { position: 0; color: "#40000000" }
                    GradientStop { position: 1; color: "#00000000" }
                }
            }
        }
        Image {
            objectName: "directoryLogo"
            anchors.centerIn: parent
            height: 16
            fillMode: Image.PreserveAspectFit
            source: "qrc:/packages/voqa_components/assets/voqa_logo_white.svg"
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
            anchors.horizontalCenter: parent.horizontalCenter
            Item { width: 1; height: 32 }
            Repeater {
                model: [
                    { caption: "Test your moves", heading: "Assessments", color: Theme.colors.assessments,
                      thumbnail: "assets/assessments_thumbnail.png", name: "assessmentsCard" },
                    { caption: "Improve your moves", heading: "Prescriptions", color: Theme.colors.prescriptions,
                      thumbnail: "assets/prescriptions_thumbnail.png", name: "prescriptionsCard" }
                ]
                delegate: Column {
                    required property var modelData
                    required property int index
                    anchors.horizontalCenter: parent.horizontalCenter
                    Item { width: 1; height: index === 1 ? 40 : 0 }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.caption
                        font: Theme.fonts.bodyLarge
                        color: Theme.textColor
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.heading
                        font: Theme.fonts.headlineLarge
                        color: modelData.color
                    }
                    Item { width: 1; height: 8 }
                    Item {
                        objectName: modelData.name
                        width: 264
                        height: 224
                        anchors.horizontalCenter: parent.horizontalCenter

                        Shadow {
                            x: 2
                            y: 2
                            width: 260
                            height: 220
                            radius: 10
                            color: Theme.hideDropShadow ? "transparent" : "#29000000"
                            offsetY: Theme.hideDropShadow ? 0 : 3
                            blur: Theme.hideDropShadow ? 0 : 6

                            Rectangle {
                                width: 260
                                height: 220
                                radius: 10
                                color: "#FFFFFFFF"
                                Image {
                                    anchors.centerIn: parent
                                    width: 200
                                    height: 200
                                    source: "qrc:/packages/voqa_components/" + modelData.thumbnail
                                    fillMode: Image.PreserveAspectCrop
                                    smooth: true
                                    layer.enabled: true
                                    layer.smooth: true
                                    layer.effect: OpacityMask {
                                        maskSource: Rectangle {
                                            width: 200
                                            height: 200
                                            radius: 10
                                            antialiasing: true
                                        }
                                    }
                                }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: modelData.color
                            opacity: cardTap.pressed ? 0.25 : 0
                        }
                        MouseArea {
                            id: cardTap
                            anchors.fill: parent
                            onClicked: index === 0 ? model.openAssessments() : model.openPrescriptions()
                        }
                    }
                }
            }
            Item { width: 1; height: 16 }
        }
    }
}
