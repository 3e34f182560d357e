import QtQuick
import Voqa.Components

// A dialog card with a close button over its top edge. The item fills the view; the card is centred
// inside the toolkit's inset (40 horizontal, 24 vertical). The close button pops the dialog with the
// result false.
Item {
    id: root
    objectName: "voqaDialog"

    property Component content
    property var contentProperties: ({})

    anchors.fill: parent

    // The back key does what the close button does.
    Navigation.onBackRequested: root.close()

    function close(): void {
        Navigation.pop(false);
    }

    Item {
        id: frame
        anchors.centerIn: parent
        width: root.width - 80
        height: card.height + 16

        // As high as its content, or as the window allows: then the content scrolls inside it.
        Rectangle {
            id: card
            y: 16
            width: parent.width
            height: Math.min(contentLoader.height + 64, root.height - 48 - 16)
            radius: 20
            color: "#FFFFFFFF"

            Flickable {
                objectName: "dialogScroll"
                anchors.fill: parent
                contentWidth: width
                contentHeight: contentLoader.height + 64
                interactive: contentHeight > height
                clip: true

                Loader {
                    id: contentLoader
                    x: 16
                    y: 32
                    width: card.width - 32
                    sourceComponent: root.content
                    onLoaded: {
                        for (const key in root.contentProperties)
                            item[key] = root.contentProperties[key]
                    }
                }
            }
        }

        RoundedButton {
            objectName: "dialogCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: 0
            assetName: "assets/icon_close.svg"
            hideShadow: Theme.hideDropShadow
            onTapped: root.close()
        }
    }
}
