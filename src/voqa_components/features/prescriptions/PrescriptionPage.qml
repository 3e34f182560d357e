// Not bound: its views are made by loaders, which bound components refuse.
// qmllint disable unqualified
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
        id: pageModel
        // The linter of this Qt knows no qint64 property type.
        exerciseId: page.exerciseId // qmllint disable type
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
