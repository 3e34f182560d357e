// Not bound: the scaffold makes the body component.
import QtQuick
import Voqa.Platform
import Voqa.Components

// The catalogue's skeleton: a title bar and six tiles in two columns.
StackScaffold {
    objectName: "sessionsLoading"
    backgroundColor: Theme.colors.sessionLight
    sheetColor: "#FFFFFFFF"

    body: Component {
        Shimmer {
            baseColor: "#E0E0E0"
            highlightColor: "#F5F5F5"

            Column {
                width: parent.width
                Item {
                    width: parent.width
                    height: 36 + 36
                    Rectangle {
                        x: 100
                        width: parent.width - 200
                        height: 36
                        color: "white"
                    }
                }
                Grid {
                    x: 24
                    columns: 2
                    rowSpacing: 24
                    columnSpacing: 8
                    Repeater {
                        model: 6
                        delegate: Column {
                            width: (parent.parent.width - 48 - 8) / 2
                            height: 180
                            Rectangle {
                                width: parent.width
                                height: 180 - 8 - 8
                                radius: 20
                                color: "white"
                            }
                            Item { width: 1; height: 8 }
                            Rectangle {
                                width: 80
                                height: 8
                                color: "white"
                            }
                        }
                    }
                }
            }
        }
    }
}
