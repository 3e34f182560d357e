// Not bound: its views are made by a loader, which bound components refuse.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// An exercise node of a relief flow: the prescription player, whose end (or next) moves the flow on
// instead of opening the next prescription's preview.
Item {
    id: node
    objectName: "reliefPrescription"

    required property int reliefId
    required property int exerciseId

    ReliefStepModel {
        id: step
        reliefId: node.reliefId
    }
    PrescriptionPageModel {
        id: pageModel
        // The linter of this Qt knows no qint64 property type.
        exerciseId: node.exerciseId // qmllint disable type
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
            completion: () => step.completeExercise()
        }
    }
}
