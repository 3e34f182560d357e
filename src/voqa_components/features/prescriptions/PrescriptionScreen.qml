// Not bound: its views are made by loaders, which bound components refuse.
import QtQuick
import Voqa.Platform
import Voqa.Components

// A prescribed exercise's player once its video has been looked up in the file cache. With a
// `completion` function the end of the exercise and next run it instead of showing the preview of the
// next prescription.
Item {
    id: root
    objectName: "prescriptionScreen"

    property var exercise
    property var completion: null
    property int index: -1

    PrescriptionScreenModel {
        id: model
        exercise: root.exercise
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.state === AsyncState.Error ? errorView
                         : model.state === AsyncState.Data ? contentView : loadingView
    }

    Component {
        id: errorView
        ErrorScreen {}
    }
    Component {
        id: loadingView
        PrescriptionLoading {}
    }
    Component {
        id: contentView
        PrescriptionContent {
            exercise: root.exercise
            localFile: model.localFile
            completion: root.completion
            index: root.index
        }
    }
}
