// Not bound: its loader makes the three views.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// One assessment fetched by id: its loading view, the shared error screen, or its content.
Item {
    id: page
    objectName: "assessmentPage"

    property double assessmentId

    AssessmentPageModel {
        id: pageModel
        assessmentId: page.assessmentId
    }

    AsyncView {
        anchors.fill: parent
        asyncState: pageModel.state
        loadingComponent: loading
        dataComponent: content
    }

    Component {
        id: content
        AssessmentContent { question: pageModel.question }
    }
    Component {
        id: loading
        AssessmentLoading {}
    }
}
