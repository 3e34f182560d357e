import QtQuick
import Voqa.Components

// Shown when a start page needs an id the host did not send; the Back key (through the navigator)
// leaves the module.
Rectangle {
    objectName: "errorEmptyKeysPage"
    color: "white"

    Text {
        anchors.centerIn: parent
        text: "apiKey & userId params are required"
        font.pixelSize: 14
        color: Theme.textColor
    }
}
