pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The relief welcome page: a few words, and the way into the flow.
ReliefFrame {
    id: page
    objectName: "reliefPage"

    required property double reliefId

    ReliefWelcomeModel { id: welcome }

    Text {
        objectName: "reliefWelcomeTitle"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: page.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Welcome message"
        font: Theme.fonts.headlineLarge
        color: Theme.colors.voqaNavy
    }
    Item { Layout.preferredHeight: 16 }
    Text {
        objectName: "reliefWelcomeText"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: page.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "A bit of context to let them know what they're in for."
        font: Theme.fonts.bodyMedium
        color: Theme.textColor
    }
    Item { Layout.fillHeight: true }
    VoqaButton {
        objectName: "getStartedButton"
        Layout.alignment: Qt.AlignHCenter
        text: "GET STARTED"
        onClicked: welcome.openFlow(page.reliefId)
    }
}
