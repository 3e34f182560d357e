// Not bound: the scaffold creates the body component in its own loader.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The player's loading skeleton.
VoqaScaffold {
    id: root
    objectName: "prescriptionLoading"
    backgroundColor: Theme.colors.prescriptionsLight
    sheetTop: 72
    bodyTopPadding: 48
    body: Component {
        Shimmer {
            baseColor: "#FFE0E0E0"
            highlightColor: "#FFF5F5F5"
            Item {
                width: root.width
                height: root.height - 48
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 225; height: 110; radius: 20; color: "white" }
                    Item { width: 1; height: 24 }
                    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 100; height: 50; color: "white" }
                    Item { width: 1; height: 16 }
                    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 300; radius: 10; color: "white" }
                    Item { width: 1; height: 40 }
                    Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 125; radius: 10; color: "white" }
                    Item { width: 1; height: 16 }
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: 160
                    height: 20
                    color: "white"
                }
            }
        }
    }
}
