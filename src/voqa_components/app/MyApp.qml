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
    Material.primary: Theme.colorScheme.primary
    // The toolkit paints its spinners in the accent colour; the module's take the primary one.
    Material.accent: Theme.colorScheme.primary
    Material.background: Theme.colorScheme.background
    Material.foreground: Theme.colorScheme.onBackground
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
