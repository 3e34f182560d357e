pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components
import Voqa.Platform

// One card of the list: thumbnail, title on one line, description on two, and the done badge (or
// its empty place, so every card keeps the same layout).
ThemedShadow {
    id: root
    objectName: "assessmentCard"

    property string title
    property string description
    property string thumbnailUrl
    property bool completed
    signal tapped()

    implicitHeight: content.implicitHeight + 24
    radius: 20
    own: Shadows.roundedContainer
    // The card's background, drawn with its shadow.
    fillColor: Theme.colors.voqaBeige

    InkArea {
        objectName: "cardInk"
        anchors.fill: parent
        radius: 20
        onClicked: root.tapped()
    }

    Row {
        id: content
        x: 12
        y: 12
        width: root.width - 24

        Rectangle {
            id: thumbnailBox
            anchors.verticalCenter: parent.verticalCenter
            width: 82
            height: 82
            radius: 10
            color: "#FFFFFFFF"

            CachedImage {
                id: thumbnail
                objectName: "cardThumbnail"
                anchors.fill: parent
                url: root.thumbnailUrl
                fit: "contain"
                // Rounded like its box.
                radius: 10
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 82 - 25
            leftPadding: 16
            rightPadding: 16

            Text {
                objectName: "cardTitle"
                width: parent.width - 32
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                text: root.title
                font: Theme.fonts.titleSmall
                color: Theme.colors.voqaBlack
            }
            Item { width: 1; height: 4 }
            Text {
                objectName: "cardDescription"
                width: parent.width - 32
                textFormat: Text.PlainText
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                text: root.description
                font: Theme.fonts.bodyMedium
                color: Theme.textColor
            }
        }

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 25
            height: 25

            IconStatus {
                objectName: "doneBadge"
                visible: root.completed
                size: 25
            }
        }
    }
}
