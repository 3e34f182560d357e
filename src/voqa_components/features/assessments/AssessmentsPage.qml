// Not bound: with the pragma, Qt 6.4 refuses to make these components through the Loader below.
// qmllint disable unqualified
import QtQuick
import Voqa.Components
import Voqa.Platform

// The assessment list: the loading list on a first load, the content (kept while it refreshes), or the
// shared error screen.
Item {
    id: page
    objectName: "assessmentsPage"

    AssessmentsPageModel { id: list }

    Loader {
        objectName: "assessmentsView"
        anchors.fill: parent
        sourceComponent: {
            switch (list.state) {
            case AsyncState.Data:
            case AsyncState.Refreshing:
                return content;
            case AsyncState.Error:
                return failure;
            default:
                return loading;
            }
        }
    }

    Component {
        id: content
        AssessmentsContentList { model: list }
    }
    Component {
        id: loading
        AssessmentsLoadingList {}
    }
    Component {
        id: failure
        ErrorScreen {}
    }
}
