import QtQuick
import Voqa.Components

// What the assessment page shows while the assessment is fetched.
VoqaScaffold {
    objectName: "assessmentLoading"
    backgroundColor: Theme.colors.assessmentsLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 72
    bodyTopPadding: 56
    body: Component {
        Item {
            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 16

                Item {
                    width: parent.width
                    height: loadingText.implicitHeight
                    // The text's own shadow: a copy 3 below it, or none when drop shadows are hidden.
                    Text {
                        y: 3
                        width: parent.width
                        visible: !Theme.hideDropShadow
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: loadingText.text
                        font: loadingText.font
                        color: "#29000000"
                    }
                    Text {
                        id: loadingText
                        objectName: "loadingText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: "building your assessment"
                        font: Theme.fonts.displayLarge
                        color: Theme.colors.voqaNavy
                    }
                }
                CircularProgressIndicator {
                    objectName: "loadingIndicator"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 100
                    height: 100
                    strokeWidth: 20
                    color: Theme.colors.voqaNavy
                }
            }
        }
    }
}
