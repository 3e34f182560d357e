import QtQuick
import Voqa.Components

// "Continue" to the next single assessment of the category; nothing when there is none to offer.
Item {
    id: root

    property double assessmentId

    implicitWidth: pageModel.hasNext ? button.implicitWidth : 0
    implicitHeight: pageModel.hasNext ? button.implicitHeight : 0

    NextAssessmentModel {
        id: pageModel
        assessmentId: root.assessmentId
    }

    VoqaButton {
        id: button
        objectName: "continueButton"
        visible: pageModel.hasNext
        text: "Continue"
        onClicked: pageModel.proceed()
    }
}
