pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// A template of a category row or of the grid: its picture 160 square (narrower in a narrower grid
// cell) and its name below.
Column {
    id: root

    property QtObject itemScope: null
    readonly property real side: Math.min(160, width)

    objectName: "workoutItem"
    width: 160

    MiniWorkoutModel {
        id: mini
        scope: root.itemScope
    }

    RoundedContainer {
        objectName: "workoutItemCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.side
        height: root.side
        borderRadius: 20
        tappable: true
        onTapped: mini.select()
        CachedImage {
            objectName: "workoutItemImage"
            width: root.side
            height: root.side
            url: mini.imageUrl
            fit: "cover"
            radius: 20
        }
    }
    Text {
        objectName: "workoutItemName"
        width: root.width
        topPadding: 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: mini.name
        font: Theme.fonts.bodyMedium
        color: Theme.colors.voqaNavy
    }
}
