// Not bound: Qt 6.4's Loader refuses to create bound components.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Voqa.Platform
import Voqa.Components

// Shows the session being generated; the overview takes this page's place once the workout is there.
Page {
    id: page
    objectName: "sessionLoadingPage"

    SessionLoadingModel { id: loading }

    AsyncView {
        anchors.centerIn: parent
        width: parent.width
        asyncState: loading.state
        loadingComponent: building
        errorComponent: notFound
    }

    Component {
        id: building
        Column {
            objectName: "buildingView"
            width: parent.width
            spacing: 16

            ThemedShadow {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                followsContent: true
                own: Shadows.displayText
                Text {
                    objectName: "buildingText"
                    width: Math.min(implicitWidth, page.width)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: "building your session"
                    font: Theme.fonts.displayLarge
                    color: Theme.colors.voqaNavy
                }
            }
            CircularProgressIndicator {
                objectName: "buildingIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100
                strokeWidth: 20
                color: Theme.colors.voqaNavy
                running: loading.state === AsyncState.Loading
            }
        }
    }

    Component {
        id: notFound
        Column {
            objectName: "notFoundView"
            width: parent.width
            spacing: 16

            Text {
                objectName: "notFoundText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: "Workout not found with attributes selected"
                font: Theme.fonts.bodyLarge
                color: Theme.textColor
            }
            VoqaButton {
                objectName: "goBackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "GO BACK"
                onClicked: Navigation.back()
            }
        }
    }
}
