// Not bound: Qt 6.4's Loader refuses to create bound components.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The generated session's overview, or the error screen when no workout is there to show.
Item {
    id: page
    objectName: "sessionDetailsPage"

    SessionDetailsModel { id: detailsModel }

    Loader {
        anchors.fill: parent
        sourceComponent: detailsModel.hasWorkout ? overview : failed
    }

    Component {
        id: failed
        ErrorScreen {}
    }

    Component {
        id: overview
        SessionDetailsContent { details: detailsModel }
    }
}
