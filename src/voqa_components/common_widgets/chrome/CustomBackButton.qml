import QtQuick
import Voqa.Components

// Pops the page, or leaves the module when nothing is below it.
RoundedButton {
    objectName: "backButton"
    assetName: "assets/icon_arrow_back.svg"
    hideShadow: Theme.hideDropShadow
    onTapped: Navigation.back()
}
