// Not bound: the scaffold loads the header and body components made here.
// qmllint disable unqualified
import QtQuick
import Voqa.Components
import Voqa.Platform

// The list's loading view: the content's frame with a shimmering title bar and five placeholder rows.
VoqaScaffold {
    objectName: "assessmentsLoadingList"
    backgroundColor: Theme.colors.assessmentsLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 220
    bodyTopPadding: 72
    header: Component {
        Item {
            implicitHeight: 8 + back.height
            CustomBackButton { id: back; y: 8 }
        }
    }
    body: Component {
        Flickable {
            id: scroll
            contentWidth: width
            // One pixel more than the view, so it scrolls also when the content fits.
            contentHeight: Math.max(shimmer.height, height + 1)
            clip: true

            Shimmer {
                id: shimmer
                objectName: "assessmentsShimmer"
                width: scroll.width
                height: placeholders.height
                baseColor: "#FFE0E0E0"
                highlightColor: "#FFF5F5F5"

                Column {
                    id: placeholders
                    width: scroll.width

                    Rectangle {
                        objectName: "titlePlaceholder"
                        x: 100
                        width: parent.width - 200
                        height: 36
                        color: "#FFFFFFFF"
                    }
                    Item { width: 1; height: 36 }
                    Repeater {
                        objectName: "rowPlaceholders"
                        model: 5
                        delegate: ListTileContentPlaceholder {
                            x: 16
                            width: placeholders.width - 32
                        }
                    }
                }
            }
        }
    }
}
