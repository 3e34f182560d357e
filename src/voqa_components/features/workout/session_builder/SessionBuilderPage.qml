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

    AsyncView {
        anchors.fill: parent
        asyncState: builderModel.state
        loadingComponent: loading
        dataComponent: questions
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
