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

    readonly property bool shown: pageModel.question !== null
                                  && (pageModel.state === AsyncState.Data || pageModel.state === AsyncState.Refreshing)

    Loader {
        anchors.fill: parent
        sourceComponent: page.shown ? content : (pageModel.state === AsyncState.Error ? failure : loading)
    }

    Component {
        id: content
        AssessmentContent { question: pageModel.question }
    }
    Component {
        id: failure
        ErrorScreen {}
    }
    Component {
        id: loading
        AssessmentLoading {}
    }
}
