// Not bound: its views are made by loaders, which bound components refuse.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The player of one prescribed exercise, loaded by id.
Item {
    id: page
    objectName: "prescriptionPage"

    property double exerciseId: 0
    // The exercise's global index in the user's prescriptions; -1 for none.
    property int prescriptionIndex: -1

    PrescriptionPageModel {
        id: pageModel
        exerciseId: page.exerciseId
    }

    AsyncView {
        anchors.fill: parent
        asyncState: pageModel.state
        loadingComponent: loadingView
        dataComponent: screenView
    }

    Component {
        id: loadingView
        PrescriptionLoading {}
    }
    Component {
        id: screenView
        PrescriptionScreen {
            exercise: pageModel.exercise
            index: page.prescriptionIndex
        }
    }
}
