import QtQuick
import Voqa.Platform
import Voqa.Components

// A tinted icon `size` square followed by a text; the large text is bodyLarge, otherwise bodyMedium.
// Given a width, the text wraps within what the icon leaves of it (at most `maximumLineCount` lines).
Item {
    id: root

    property string icon
    property string label
    property real size: 24
    property bool largeText: false
    property alias maximumLineCount: labelText.maximumLineCount
    readonly property real spacing: 8

    implicitWidth: size + spacing + labelText.implicitWidth
    implicitHeight: Math.max(size, labelText.height)

    TintedSvg {
        objectName: "icon"
        anchors.verticalCenter: parent.verticalCenter
        width: root.size
        height: root.size
        source: Assets.url(root.icon)
        color: Theme.colors.iconsColor
    }
    Text {
        id: labelText
        objectName: "label"
        x: root.size + root.spacing
        width: Math.max(0, root.width - x)
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: root.label
        font: root.largeText ? Theme.fonts.bodyLarge : Theme.fonts.bodyMedium
        color: Theme.textColor
    }
}
