import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The leave confirmation shown inside a VoqaDialog.
ColumnLayout {
    id: root

    property string title: "Leave without finishing?"
    property string message
    property string stayLabel: "Stay and Finish"
    property string leaveLabel: "Leave Anyway"
    property var buttonColor: undefined
    property var titleColor: undefined
    signal stay()
    signal leave()

    spacing: 0

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.title
        font: Theme.fonts.headlineMedium
        color: root.titleColor !== undefined ? root.titleColor : "#FF172957"
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 40
        Layout.rightMargin: 40
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.message
        font: Theme.fonts.bodyLarge
        color: Theme.textColor
    }
    VoqaButton {
        objectName: "stayButton"
        Layout.fillWidth: true
        Layout.topMargin: 16
        text: root.stayLabel
        backgroundColor: root.buttonColor !== undefined ? root.buttonColor : Theme.primaryColor
        onClicked: root.stay()
    }
    VoqaButton {
        objectName: "leaveButton"
        Layout.fillWidth: true
        kind: "text"
        text: root.leaveLabel
        foregroundColor: root.buttonColor !== undefined ? root.buttonColor : Theme.primaryColor
        onClicked: root.leave()
    }
}
