// Not bound: its views are made by a loader, which bound components refuse.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// An assessment node of a relief flow: the assessment's content, whose confirm hands the flow its
// question, which holds the answers in C++, instead of submitting them.
Item {
    id: node
    objectName: "reliefAssessment"

    required property double reliefId
    required property double assessmentId

    ReliefStepModel {
        id: step
        reliefId: node.reliefId
    }
    AssessmentPageModel {
        id: pageModel
        assessmentId: node.assessmentId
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
            onValuesConfirmed: step.confirmAnswers(pageModel.question)
        }
    }
}
