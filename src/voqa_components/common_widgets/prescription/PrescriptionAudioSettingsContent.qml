pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// The prescription player's audio settings sheet. Each tile flips its setting at once; CONFIRM only
// reports that the user is done.
Column {
    id: root
    objectName: "prescriptionAudioSettings"

    signal confirmed()

    width: parent ? parent.width : 300

    PrescriptionAudioSettingsModel { id: settings }

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Audio Settings"
        textFormat: Text.PlainText
        font: Theme.fonts.headlineMedium
        color: Theme.colors.voqaNavy
    }
    Item { width: 1; height: 8 }
    Text {
        objectName: "audioSettingsDescription"
        width: Math.min(240, parent.width)
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Select the types of audio you'd like to hear during each exercise."
        textFormat: Text.PlainText
        font: Theme.fonts.bodyMedium
        color: Theme.textColor
    }
    Item { width: 1; height: 48 }
    Column {
        x: 24
        width: parent.width - 48
        spacing: 28
        CircleCheckboxListTile {
            objectName: "audioNameTile"
            width: parent.width
            title: "Exercise Name"
            subtitle: "Exercise name at beginning of set"
            titleColor: Theme.colors.voqaNavy
            value: settings.audioName
            onChanged: settings.setAudioName()
        }
        CircleCheckboxListTile {
            objectName: "timingCuesTile"
            width: parent.width
            title: "Timing Cues"
            subtitle: "Countdowns and half-way notifications"
            titleColor: Theme.colors.voqaNavy
            value: settings.timingCues
            onChanged: settings.setTimingCues()
        }
        CircleCheckboxListTile {
            objectName: "formTipsTile"
            width: parent.width
            title: "Form Tips"
            subtitle: "Guidance on setting up each exercise "
            titleColor: Theme.colors.voqaNavy
            value: settings.formTips
            onChanged: settings.setFormTips()
        }
    }
    Item { width: 1; height: 80 }
    VoqaButton {
        objectName: "confirmButton"
        // 300 wide, but never wider than the dialog's content.
        width: Math.min(implicitWidth, root.width)
        anchors.horizontalCenter: parent.horizontalCenter
        text: "CONFIRM"
        onClicked: root.confirmed()
    }
}
