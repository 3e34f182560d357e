import QtQuick
import Voqa.Components

// Shown when a start page needs an id the host did not send. Back leaves the module.
Rectangle {
    objectName: "errorEmptyKeysPage"
    color: "white"
    focus: true
    Keys.onBackPressed: Module.back()
    Keys.onEscapePressed: Module.back()

    Text {
        anchors.centerIn: parent
        text: "apiKey & userId params are required"
        font.pixelSize: 14
        color: Theme.textColor
    }
}
