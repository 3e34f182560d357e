import QtQuick
import Voqa.Components

// Leaves the module.
RoundedButton {
    objectName: "closeButton"
    assetName: "assets/icon_close.svg"
    hideShadow: Theme.hideDropShadow
    onTapped: Navigation.exitSDK()
}
