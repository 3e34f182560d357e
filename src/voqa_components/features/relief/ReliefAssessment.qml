// Not bound: its views are made by a loader, which bound components refuse.
import QtQuick
import Voqa.Platform
import Voqa.Components

// An assessment node of a relief flow: the assessment's content, whose confirm hands the answer map to
// the flow instead of submitting it.
Item {
    id: node
    objectName: "reliefAssessment"

    required property int reliefId
    required property int assessmentId

    ReliefStepModel {
        id: step
        reliefId: node.reliefId
    }
    AssessmentPageModel {
        id: model
        assessmentId: node.assessmentId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.state === AsyncState.Error ? errorView
                         : model.question !== null && model.state !== AsyncState.Loading ? contentView
                         : loadingView
    }

    Component {
        id: errorView
        ErrorScreen {}
    }
    Component {
        id: loadingView
        AssessmentLoading {}
    }
    Component {
        id: contentView
        AssessmentContent {
            question: model.question
            handsOverValues: true
            onConfirmValues: values => step.confirmValues(values)
        }
    }
}
