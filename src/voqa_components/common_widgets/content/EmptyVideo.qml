import QtQuick
import Voqa.Platform
import Voqa.Components

// What a video box shows when an exercise has no video; fills its parent's box.
Item {
    id: root

    anchors.fill: parent
    clip: true

    Item {
        anchors.fill: parent
        anchors.margins: 16

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Theme.colors.voqaBeige

            TintedSvg {
                objectName: "emptyPicture"
                anchors.centerIn: parent
                source: Assets.url("assets/empty_video.svg")
                height: 85
                width: implicitHeight > 0 ? implicitWidth * 85 / implicitHeight : 0
            }
        }

        Text {
            objectName: "emptyText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            text: "No video found for this exercise"
            textFormat: Text.PlainText
            font: Theme.fonts.titleSmall
            color: Theme.textColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
