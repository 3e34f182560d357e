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

    required property double reliefId
    required property double exerciseId

    ReliefStepModel {
        id: step
        reliefId: node.reliefId
    }
    PrescriptionPageModel {
        id: pageModel
        exerciseId: node.exerciseId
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
            handsOverEnd: true
            onEnded: step.completeExercise()
        }
    }
}
