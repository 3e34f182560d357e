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

    AsyncView {
        objectName: "assessmentsView"
        anchors.fill: parent
        asyncState: list.state
        loadingComponent: loading
        dataComponent: content
    }

    Component {
        id: content
        AssessmentsContentList { model: list }
    }
    Component {
        id: loading
        AssessmentsLoadingList {}
    }
}
