// Not bound: its views are made by loaders, which bound components refuse.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// A prescribed exercise's player once its video has been looked up in the file cache. With
// `handsOverEnd`, the end of the exercise and next signal `ended` instead of showing the preview of the
// next prescription.
Item {
    id: root
    objectName: "prescriptionScreen"

    property prescribedExercise exercise
    property bool handsOverEnd: false
    property int index: -1

    signal ended()

    PrescriptionScreenModel {
        id: pageModel
        exercise: root.exercise
    }

    AsyncView {
        anchors.fill: parent
        asyncState: pageModel.state
        loadingComponent: loadingView
        dataComponent: contentView
    }

    Component {
        id: loadingView
        PrescriptionLoading {}
    }
    Component {
        id: contentView
        PrescriptionContent {
            exercise: root.exercise
            localFile: pageModel.localFile
            handsOverEnd: root.handsOverEnd
            onEnded: root.ended()
            index: root.index
        }
    }
}
