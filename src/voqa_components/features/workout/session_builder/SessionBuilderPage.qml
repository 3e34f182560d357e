// Not bound: Qt 6.4's Loader refuses to create bound components.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The session builder: the four questions as tiles that open in order, and "BUILD SESSION".
Item {
    id: page
    objectName: "sessionBuilderPage"

    SessionBuilderModel { id: builderModel }

    Loader {
        anchors.fill: parent
        sourceComponent: builderModel.state === AsyncState.Error ? failed
                         : builderModel.state === AsyncState.Loading ? loading : questions
    }

    Component {
        id: failed
        ErrorScreen {}
    }

    Component {
        id: loading
        SessionBuilderLoading {}
    }

    Component {
        id: questions
        SessionBuilderInput { builder: builderModel }
    }
}
