import QtQuick
import Voqa.Platform
import Voqa.Components

// What an image box shows when there is no image: the empty picture on beige with "No image found".
// It fills the box its parent gives it, its plate rounded by `radius`.
Item {
    id: root

    property real radius: 10

    // Only when the words spill out of a small box: a clip keeps the scene graph from drawing the empty
    // pictures of a list together.
    clip: emptyText.implicitHeight > height || emptyText.contentWidth > width

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Theme.colors.voqaBeige

        TintedSvg {
            objectName: "emptyPicture"
            anchors.centerIn: parent
            source: Assets.url("assets/empty_video.svg")
            // Its own size, shrunk (never grown) to fit inside the 8 of padding.
            width: Math.max(0, Math.min(implicitWidth, parent.width - 16))
            height: Math.max(0, Math.min(implicitHeight, parent.height - 16))
        }
    }

    Text {
        id: emptyText
        objectName: "emptyText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width)
        text: "No image found"
        textFormat: Text.PlainText
        font: Theme.fonts.titleSmall
        color: Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
