import QtQuick
import Voqa.Components

// "Continue" to the next single assessment of the category; nothing when there is none to offer.
Item {
    id: root

    property int assessmentId

    implicitWidth: pageModel.hasNext ? button.implicitWidth : 0
    implicitHeight: pageModel.hasNext ? button.implicitHeight : 0

    NextAssessmentModel {
        id: pageModel
        // The linter of this Qt knows no qint64 property type.
        assessmentId: root.assessmentId // qmllint disable type
    }

    VoqaButton {
        id: button
        objectName: "continueButton"
        visible: pageModel.hasNext
        text: "Continue"
        onClicked: pageModel.proceed()
    }
}
