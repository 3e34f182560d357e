pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// Introduces a block: a 5 s count-down with the welcome sound, then the coming-up pause.
Item {
    id: root
    objectName: "phaseScreen"

    property sessionScreen screen
    signal next()
    signal back()

    SessionScreenModel {
        id: pageModel
        seconds: root.screen.seconds
        sound: Assets.sound("assets/audio/audio-welcome.mp3")
        onEnded: root.next()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.voqaBeige
    }

    // Scrolls above the footer when the window is too low for it.
    Flickable {
        objectName: "phaseScroll"
        anchors.fill: parent
        anchors.bottomMargin: 60
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        clip: true

        ColumnLayout {
            id: column
            x: 40
            width: parent.width - 80
            spacing: 0

            Item { Layout.preferredHeight: 60 }
            SessionCountdownRow {
                Layout.alignment: Qt.AlignHCenter
                availableWidth: column.width
                caption: "STARTING IN"
                remainingText: pageModel.remainingText
                onBack: root.back()
                onNext: root.next()
            }
            Item { Layout.preferredHeight: 150 }
            RoundedContainer {
                objectName: "phaseCard"
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 180
                ColumnLayout {
                    id: cardColumn
                    y: 90
                    width: parent.width
                    spacing: 0
                    ShadowText {
                        objectName: "phaseNumber"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: ("Phase " + root.screen.currentBlock + " / " + root.screen.totalBlocks).toUpperCase()
                        font: Theme.fonts.labelSmall
                    }
                    ShadowText {
                        objectName: "blockName"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.screen.blockTitle
                        font: Theme.fonts.headlineMedium
                        textColor: Theme.colors.voqaNavy
                    }
                }
            }
        }
    }

    PoweredByBottom {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.colors.voqaBeige
    }
}
