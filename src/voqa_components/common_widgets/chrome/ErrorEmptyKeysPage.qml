import QtQuick
import Voqa.Components

// Shown when a start page needs an id the host did not send; the Back key (through the navigator)
// leaves the module.
Rectangle {
    objectName: "errorEmptyKeysPage"
    color: "white"

    Text {
        anchors.centerIn: parent
        objectName: "emptyKeysText"
        textFormat: Text.PlainText
        text: "apiKey & userId params are required"
        // The theme's default text style.
        font: Theme.fonts.bodyMedium
        color: Theme.textColor
    }
}
