// Not bound: Qt 6.4's Loader refuses to create bound components.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The catalogue of ready-made sessions: its skeleton, the shared error screen, or its lists.
Item {
    id: page
    objectName: "sessionsPage"

    SessionsModel { id: sessionsModel }

    AsyncView {
        anchors.fill: parent
        asyncState: sessionsModel.state
        loadingComponent: loading
        dataComponent: content
    }

    Component {
        id: loading
        WorkoutPregeneratedLoading {}
    }

    Component {
        id: content
        WorkoutPregeneratedContent { sessions: sessionsModel }
    }
}
