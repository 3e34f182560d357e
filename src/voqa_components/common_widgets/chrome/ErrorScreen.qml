import QtQuick
import QtQuick.Layouts
import Voqa.Components

// What a failed page shows: no detail, only a way back.
VoqaScaffold {
    objectName: "errorScreen"
    backgroundColor: "#1AF05449"
    sheetTop: 200
    bodyTopPadding: 72
    body: Component {
        ColumnLayout {
            spacing: 0
            AppBarSpacing {}
            RoundedContainer {
                objectName: "errorCard"
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.fillWidth: true
                Layout.preferredHeight: 230
                Item {
                    width: parent.width
                    height: 230

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 24
                        spacing: 0
                        Item { Layout.fillHeight: true }
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Something went wrong."
                            font: Theme.weighted(Theme.fonts.headlineSmall, 800)
                            color: Theme.colors.voqaNavy
                        }
                        Item { Layout.preferredHeight: 48 }
                        VoqaButton {
                            objectName: "goBackButton"
                            Layout.fillWidth: true
                            text: "GO BACK"
                            onClicked: Navigation.back()
                        }
                        Item { Layout.fillHeight: true }
                    }
                }
            }
            // Keeps the card at the top instead of spreading the spare height around it.
            Item { Layout.fillHeight: true }
        }
    }
}
