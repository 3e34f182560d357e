// Not bound: the loader makes the caller's components, which bound components refuse.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform

// What a page shows for an asynchronous value: its loading view, its content (kept while a refresh runs)
// or its error view, by default the shared error screen.
Loader {
    id: root

    property int asyncState: AsyncState.Loading
    property Component loadingComponent
    property Component dataComponent
    property Component errorComponent: errorScreen

    sourceComponent: {
        switch (root.asyncState) {
        case AsyncState.Data:
        case AsyncState.Refreshing:
            return root.dataComponent;
        case AsyncState.Error:
            return root.errorComponent;
        default:
            return root.loadingComponent;
        }
    }

    Component {
        id: errorScreen
        ErrorScreen {}
    }
}
