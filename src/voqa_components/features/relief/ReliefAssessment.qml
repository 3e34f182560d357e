// Not bound: its views are made by a loader, which bound components refuse.
// qmllint disable unqualified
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
        id: pageModel
        // The linter of this Qt knows no qint64 property type.
        assessmentId: node.assessmentId // qmllint disable type
    }

    AsyncView {
        anchors.fill: parent
        asyncState: pageModel.state
        loadingComponent: loadingView
        dataComponent: contentView
    }

    Component {
        id: loadingView
        AssessmentLoading {}
    }
    Component {
        id: contentView
        AssessmentContent {
            question: pageModel.question
            handsOverValues: true
            onConfirmValues: values => step.confirmValues(values)
        }
    }
}
