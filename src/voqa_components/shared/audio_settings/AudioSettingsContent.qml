pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The workout player's audio settings sheet. A tile's tap flips its stored flag at once; Confirm only
// signals `confirmed`.
ColumnLayout {
    id: root
    objectName: "audioSettingsContent"

    signal confirmed()

    spacing: 0

    AudioSettingsModel { id: settings }

    Text {
        objectName: "audioSettingsTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Audio Settings"
        font: Theme.fonts.headlineMedium
        color: Theme.colors.voqaNavy
    }
    Text {
        objectName: "audioSettingsMessage"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        // 240 wide, narrower in a narrower sheet.
        Layout.fillWidth: true
        Layout.maximumWidth: 240
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Select the types of audio you’d like to hear during each exercise."
        font: Theme.fonts.bodyMedium
        color: Theme.textColor
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 48
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        spacing: 28

        CircleCheckboxListTile {
            objectName: "audioNameTile"
            Layout.fillWidth: true
            title: "Exercise Name"
            subtitle: "Exercise name at beginning of set"
            titleColor: Theme.colors.voqaNavy
            value: settings.audioName
            onChanged: settings.setAudioName()
        }
        CircleCheckboxListTile {
            objectName: "timingCuesTile"
            Layout.fillWidth: true
            title: "Timing Cues"
            subtitle: "Countdowns and half-way notifications"
            titleColor: Theme.colors.voqaNavy
            value: settings.timingCues
            onChanged: settings.setTimingCues()
        }
        CircleCheckboxListTile {
            objectName: "formTipsTile"
            Layout.fillWidth: true
            title: "Form Tips"
            subtitle: "Guidance on setting up each exercise "
            titleColor: Theme.colors.voqaNavy
            value: settings.formTips
            onChanged: settings.setFormTips()
        }
    }
    VoqaButton {
        objectName: "confirmButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 80
        Layout.maximumWidth: root.width
        text: "Confirm"
        onClicked: root.confirmed()
    }
}
