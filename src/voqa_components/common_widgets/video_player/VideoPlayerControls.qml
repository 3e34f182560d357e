import QtQuick
import Voqa.Components

// The previous / play-pause / next card under an exercise video, signalling each tap. Without
// `previousDoubleTapEnabled`, a double tap on previous is two taps.
Item {
    id: root

    property bool isPlaying: false
    property bool previousDoubleTapEnabled: false

    signal previousTapped()
    signal previousDoubleTapped()
    signal playPauseTapped()
    signal nextTapped()

    implicitWidth: parent ? parent.width : 0
    implicitHeight: 16 + 125 + 16

    ThemedShadow {
        objectName: "card"
        x: 0
        y: 16
        width: root.width
        height: 125
        radius: 20
        own: Shadows.controlsCard

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Theme.colors.voqaBeige
        }

        Item {
            objectName: "buttonRow"
            // Centred without snapping to whole pixels.
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2
            width: 250
            height: 96
            // Evenly spaced: the free width split into four equal gaps.
            readonly property real gap: (width - previousButton.width - playPauseButton.width - nextButton.width) / 4

            RoundedButton {
                id: previousButton
                objectName: "previousButton"
                x: parent.gap
                anchors.verticalCenter: parent.verticalCenter
                assetName: "assets/previous_icon.svg"
                hideShadow: Theme.hideDropShadow
                size: 48
                padding: 12
                onTapped: root.previousTapped()
                doubleTapEnabled: root.previousDoubleTapEnabled
                onDoubleTapped: root.previousDoubleTapped()
            }
            RoundedButton {
                id: playPauseButton
                objectName: "playPauseButton"
                x: previousButton.x + previousButton.width + parent.gap
                anchors.verticalCenter: parent.verticalCenter
                assetName: root.isPlaying ? "assets/pause_icon.svg" : "assets/play_icon.svg"
                hideShadow: Theme.hideDropShadow
                size: 96
                padding: 28
                onTapped: root.playPauseTapped()
            }
            RoundedButton {
                id: nextButton
                objectName: "nextButton"
                x: playPauseButton.x + playPauseButton.width + parent.gap
                anchors.verticalCenter: parent.verticalCenter
                assetName: "assets/next_icon.svg"
                hideShadow: Theme.hideDropShadow
                size: 48
                padding: 12
                onTapped: root.nextTapped()
            }
        }
    }
}
