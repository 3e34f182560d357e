pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// A row of the recommended list: picture, name, length and the start of the description.
RoundedContainer {
    id: root

    property QtObject itemScope: null

    objectName: "workoutRecommendedItem"
    borderRadius: 20
    height: Math.max(72, details.implicitHeight) + 32
    tappable: true
    onTapped: mini.select()

    MiniWorkoutModel {
        id: mini
        scope: root.itemScope
    }

    RoundedContainer {
        x: 16
        y: 16
        width: 72
        height: 72
        borderRadius: 10
        CachedImage {
            objectName: "recommendedImage"
            width: 72
            height: 72
            url: mini.imageUrl
            fit: "cover"
            radius: 10
        }
    }

    Column {
        id: details
        x: 16 + 72 + 8
        y: 16
        width: root.width - x - 16
        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, duration.implicitHeight)
            Text {
                id: name
                objectName: "recommendedName"
                width: Math.min(180, parent.width - duration.implicitWidth - 4)
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: mini.name
                font: Theme.fonts.titleSmall
                color: Theme.colors.voqaNavy
            }
            Text {
                id: duration
                objectName: "recommendedDuration"
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: mini.durationText
                font: Theme.fonts.labelSmall
                color: Theme.colors.voqaNavy
            }
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "recommendedDescription"
            width: Math.min(200, parent.width)
            maximumLineCount: 3
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: mini.description
            font: Theme.fonts.bodySmall
            color: Theme.colors.voqaBlack
        }
    }
}
