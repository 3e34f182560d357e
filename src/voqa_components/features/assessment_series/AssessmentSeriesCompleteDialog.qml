pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components
import Voqa.Platform

// Full screen after a series was submitted: its name over "Complete", its picture with the done badge
// between two bars, and the way back to the list.
Rectangle {
    id: root
    objectName: "assessmentSeriesCompleteDialog"

    property string seriesName
    property string thumbnailUrl

    anchors.fill: parent
    // The dialog's own white surface under the light colour, which is translucent.
    color: "#FFFFFFFF"

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.assessmentsLight
    }

    AssessmentSeriesCompleteModel { id: complete }

    // The toolkit's safe area is the whole window on the platforms the module runs on. The content
    // scrolls in a window too low for it.
    Flickable {
        id: scroll
        objectName: "seriesCompleteScroll"
        anchors.fill: parent
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        contentWidth: width
        contentHeight: column.height
        interactive: contentHeight > height
        clip: true

        Column {
            id: column
            width: scroll.width

            RoundedContainer {
                objectName: "seriesTitleCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(335, column.width - 48)
                height: titleColumn.height + 48

                Column {
                    id: titleColumn
                    y: 24
                    width: parent.width

                    Text {
                        objectName: "seriesName"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: root.seriesName.toUpperCase()
                        font: Theme.fonts.labelSmall
                        color: Theme.colors.assessments
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        objectName: "seriesCompleteText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Complete"
                        font: Theme.fonts.headlineLarge
                        color: Theme.textColor
                    }
                }
            }

            Item { width: 1; height: 100 }

            // The picture between two bars, a quarter of the room left around each; on a window too
            // narrow for the 301-wide picture, it narrows and the bars keep to the edges.
            Item {
                id: pictureRow
                objectName: "seriesPictureRow"
                readonly property real box: Math.min(301, width - 25 - 25)
                readonly property real gap: (width - 25 - box - 25) / 4
                width: column.width
                height: 289

                ThemedShadow {
                    id: leftBar
                    anchors.verticalCenter: parent.verticalCenter
                    x: pictureRow.gap
                    width: 25
                    height: 265
                    own: Shadows.roundedContainer
                    radius: 12
                    // Rounded on the right only: the left corners lie outside the clip.
                    Item {
                        anchors.fill: parent
                        clip: true
                        Rectangle { x: -20; width: 45; height: parent.height; radius: 20; color: "#FFFFFFFF" }
                    }
                }

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    x: leftBar.x + 25 + pictureRow.gap
                    width: pictureRow.box
                    height: 289

                    RoundedContainer {
                        x: 8
                        y: 8
                        width: parent.width - 16
                        height: 273

                        CachedImage {
                            objectName: "seriesThumbnail"
                            anchors.centerIn: parent
                            width: 55
                            height: 55
                            url: root.thumbnailUrl
                            radius: 20
                        }
                    }
                    IconStatus {
                        anchors.right: parent.right
                        anchors.top: parent.top
                        size: 35
                    }
                }

                ThemedShadow {
                    anchors.verticalCenter: parent.verticalCenter
                    x: parent.width - 25 - pictureRow.gap
                    width: 25
                    height: 265
                    own: Shadows.roundedContainer
                    radius: 12
                    // Rounded on the left only.
                    Item {
                        anchors.fill: parent
                        clip: true
                        Rectangle { width: 45; height: parent.height; radius: 20; color: "#FFFFFFFF" }
                    }
                }
            }

            // Holds the button at the bottom of a window that has room for it there.
            Item {
                width: 1
                height: Math.max(0, scroll.height - y - seeAll.height)
            }

            VoqaButton {
                id: seeAll
                objectName: "seeAllAssessmentsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "text"
                text: "See All Assessments"
                onClicked: complete.seeAllAssessments()
            }
        }
    }
}
