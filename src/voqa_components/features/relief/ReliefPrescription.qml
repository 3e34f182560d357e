// Not bound: its views are made by a loader, which bound components refuse.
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
        id: model
        exerciseId: node.exerciseId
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
            completion: () => step.completeExercise()
        }
    }
}
