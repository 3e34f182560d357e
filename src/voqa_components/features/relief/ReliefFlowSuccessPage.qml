pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The end of a relief flow. Its two buttons offer nothing yet: the user leaves with the close button or
// by going back.
ReliefFrame {
    id: page
    objectName: "reliefFlowSuccessPage"

    Text {
        objectName: "reliefConfirmationTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Confirmation message"
        font: Theme.fonts.headlineLarge
        color: Theme.colors.voqaNavy
    }
    Item { Layout.preferredHeight: 16 }
    Text {
        objectName: "reliefConfirmationText"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Based on user responses and re-assessments, giving option to go through another circuit or leave for now."
        font: Theme.fonts.bodyMedium
        color: Theme.textColor
    }
    Item { Layout.fillHeight: true }
    VoqaButton {
        objectName: "tryAnotherMoveButton"
        Layout.alignment: Qt.AlignHCenter
        text: "Try another move".toUpperCase()
    }
    Item { Layout.preferredHeight: 8 }
    VoqaButton {
        objectName: "leaveForNowButton"
        Layout.alignment: Qt.AlignHCenter
        kind: "text"
        text: "leave for now".toUpperCase()
    }
}
