import QtQuick
import Voqa.Platform
import Voqa.Components

// A tinted icon `size` square followed by a text; the large text is bodyLarge, otherwise bodyMedium.
Row {
    id: root

    property string icon
    property string label
    property real size: 24
    property bool largeText: false

    spacing: 8

    TintedSvg {
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        width: root.size
        height: root.size
        source: Assets.url(root.icon)
        color: Theme.colors.iconsColor
    }
    Text {
        objectName: "label"
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: root.label
        font: Theme.font(root.largeText ? "bodyLarge" : "bodyMedium")
        color: Theme.textColor
    }
}
