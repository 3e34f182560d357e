import QtQuick
import Voqa.Platform
import Voqa.Components

// The builder's skeleton while its questions load for the first time.
VoqaScaffold {
    objectName: "sessionBuilderLoading"
    backgroundColor: Theme.colors.sessionLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 200
    bodyTopPadding: 72
    header: Component {
        Row {
            CustomBackButton {}
        }
    }
    body: Component {
        Shimmer {
            baseColor: "#E0E0E0"
            highlightColor: "#F5F5F5"

            Column {
                x: 24
                y: 24
                width: parent.width - 48
                Item {
                    width: parent.width
                    height: 30
                    Rectangle {
                        x: 60
                        width: parent.width - 120
                        height: 30
                        color: "white"
                    }
                }
                Repeater {
                    model: 4
                    delegate: Item {
                        width: parent.width
                        height: 85 + 8
                        Rectangle {
                            width: parent.width
                            height: 85
                            radius: 20
                            color: "white"
                        }
                    }
                }
            }
        }
    }
}
