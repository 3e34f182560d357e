import QtQuick
import Voqa.Platform
import Voqa.Components

// The exercise screen's skeleton while its video file is fetched.
VoqaScaffold {
    objectName: "exerciseLoading"
    backgroundColor: Theme.colors.sessionLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 200
    bodyTopPadding: 72
    body: Component {
        Shimmer {
            baseColor: "#FFE0E0E0"
            highlightColor: "#FFF5F5F5"
            Column {
                width: 390
                spacing: 0
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 150; height: 25; color: "white" }
                Item { width: 1; height: 32 }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 225; height: 50; color: "white" }
                Item { width: 1; height: 16 }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 100; height: 50; color: "white" }
                Item { width: 1; height: 32 }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 300; radius: 10; color: "white" }
                Item { width: 1; height: 60 }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 125; radius: 10; color: "white" }
            }
        }
    }
}
