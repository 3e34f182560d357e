import QtQuick
import Voqa.Components

// "Continue" to the next single assessment of the category; nothing when there is none to offer.
Item {
    id: root

    property int assessmentId

    implicitWidth: model.hasNext ? button.implicitWidth : 0
    implicitHeight: model.hasNext ? button.implicitHeight : 0

    NextAssessmentModel {
        id: model
        assessmentId: root.assessmentId
    }

    VoqaButton {
        id: button
        objectName: "continueButton"
        visible: model.hasNext
        text: "Continue"
        onClicked: model.proceed()
    }
}
