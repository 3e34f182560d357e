pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Voqa.Components

// The frame of the relief welcome and end pages: on the light assessments colour, the close button at
// the top right, then the empty picture in a rounded card; the page's own items follow in the column.
Rectangle {
    id: frame

    default property alias content: column.data

    color: "#FFFFFFFF"

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.assessmentsLight

        // Fills the page, or scrolls when the page is too low for it.
        Flickable {
            id: scroll
            objectName: "reliefScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            interactive: contentHeight > height
            clip: true

            ColumnLayout {
                id: column
                width: scroll.width
                height: Math.max(scroll.height, implicitHeight)
                spacing: 0

                CustomCloseButton {
                    Layout.alignment: Qt.AlignRight
                    Layout.rightMargin: 24
                }
                Item { Layout.preferredHeight: 64 }
                RoundedContainer {
                    objectName: "reliefPicture"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 180
                    Layout.preferredHeight: 180

                    Image {
                        objectName: "reliefPictureImage"
                        x: 16
                        y: 16
                        width: 148
                        height: 148
                        fillMode: Image.PreserveAspectFit
                        source: Assets.url("assets/empty_image.svg")
                        sourceSize.width: 296
                        sourceSize.height: 296
                    }
                }
                Item { Layout.preferredHeight: 176 }
            }
        }
    }
}
