// Not bound: its loader makes the three views.
import QtQuick
import Voqa.Platform
import Voqa.Components

// One assessment fetched by id: its loading view, the shared error screen, or its content.
Item {
    id: page
    objectName: "assessmentPage"

    property int assessmentId

    AssessmentPageModel {
        id: model
        assessmentId: page.assessmentId
    }

    readonly property bool shown: model.question !== null
                                  && (model.state === AsyncState.Data || model.state === AsyncState.Refreshing)

    Loader {
        anchors.fill: parent
        sourceComponent: page.shown ? content : (model.state === AsyncState.Error ? failure : loading)
    }

    Component {
        id: content
        AssessmentContent { question: model.question }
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
