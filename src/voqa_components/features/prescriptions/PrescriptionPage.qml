// Not bound: its views are made by loaders, which bound components refuse.
import QtQuick
import Voqa.Platform
import Voqa.Components

// The player of one prescribed exercise, loaded by id.
Item {
    id: page
    objectName: "prescriptionPage"

    property real exerciseId: 0
    // The exercise's global index in the user's prescriptions; -1 for none.
    property int prescriptionIndex: -1

    PrescriptionPageModel {
        id: model
        exerciseId: page.exerciseId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.state === AsyncState.Error ? errorView
                         : model.state === AsyncState.Data ? screenView : loadingView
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
        id: screenView
        PrescriptionScreen {
            exercise: model.exercise
            index: page.prescriptionIndex
        }
    }
}
