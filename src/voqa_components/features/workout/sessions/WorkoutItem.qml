pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Platform
import Voqa.Components

// A template of a category row or of the grid: its picture 160 square and its name below.
Column {
    id: root

    property QtObject itemScope: null

    objectName: "workoutItem"
    width: 160

    MiniWorkoutModel {
        id: mini
        scope: root.itemScope
    }

    RoundedContainer {
        objectName: "workoutItemCard"
        width: 160
        height: 160
        borderRadius: 20
        tapAction: () => mini.select()
        CachedImage {
            objectName: "workoutItemImage"
            width: 160
            height: 160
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
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: mini.name
        font: Theme.fonts.bodyMedium
        color: Theme.colors.voqaNavy
    }
}
