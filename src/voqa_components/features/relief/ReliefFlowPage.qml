// Not bound: its views are made by a loader, which bound components refuse.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Voqa.Components

// The relief flow: the node its controller stands on, its loading view, the error screen (whose
// "GO BACK" returns to the welcome page), or the end page.
Item {
    id: page
    objectName: "reliefFlowPage"

    required property double reliefId

    ReliefFlowModel {
        id: flow
        reliefId: page.reliefId
    }

    Loader {
        objectName: "reliefFlowView"
        anchors.fill: parent
        sourceComponent: {
            switch (flow.view) {
            case ReliefFlowModel.Loading:
                return loadingView;
            case ReliefFlowModel.Assessment:
                return assessmentView;
            case ReliefFlowModel.Prescription:
                return prescriptionView;
            case ReliefFlowModel.Infographic:
                return infographicView;
            case ReliefFlowModel.End:
                return endView;
            default:
                return errorView;
            }
        }
    }

    Component {
        id: loadingView
        Rectangle {
            objectName: "reliefFlowLoading"
            color: "#FFFFFFFF"
            CircularProgressIndicator {
                anchors.centerIn: parent
            }
        }
    }
    Component {
        id: assessmentView
        ReliefAssessment {
            reliefId: page.reliefId
            assessmentId: flow.pageId
        }
    }
    Component {
        id: prescriptionView
        ReliefPrescription {
            reliefId: page.reliefId
            exerciseId: flow.pageId
        }
    }
    Component {
        id: errorView
        ErrorScreen {}
    }
    Component {
        id: infographicView
        Item {
            Text {
                objectName: "reliefInfographic"
                textFormat: Text.PlainText
                text: "Infographic"
                font: Theme.fonts.bodyMedium
                color: Theme.textColor
            }
        }
    }
    Component {
        id: endView
        ReliefFlowSuccessPage {}
    }
}
