import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Voqa.Components

// The module's root: its window, theme and navigator.
ApplicationWindow {
    id: window
    objectName: "voqaWindow"
    title: app.title
    width: 390
    height: 844
    visible: true
    color: "#FFFFFFFF"

    Material.theme: Material.Light
    Material.primary: Theme.primaryColor
    Material.accent: Theme.primaryColor
    Material.background: "#FFFFFFFF"
    Material.foreground: "#FF000000"
    font: Theme.fonts.bodyMedium

    StackView {
        id: stack
        objectName: "navigatorView"
        anchors.fill: parent
        focus: true
    }

    AppModel {
        id: app
        stackView: stack
    }
}
