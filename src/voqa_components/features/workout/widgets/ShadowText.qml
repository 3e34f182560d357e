import QtQuick
import Voqa.Platform
import Voqa.Components

// Plain text with one soft shadow following the glyphs (0x29000000, `shadowOffsetY` down, `shadowBlur`),
// drawn only while the theme shows drop shadows.
Shadow {
    id: root

    property alias text: label.text
    property alias font: label.font
    property alias textColor: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    property alias maximumLineCount: label.maximumLineCount
    property real shadowOffsetY: 1
    property real shadowBlur: 2

    followsContent: true
    color: Theme.hideDropShadow ? "transparent" : "#29000000"
    offsetY: Theme.hideDropShadow ? 0 : shadowOffsetY
    blur: Theme.hideDropShadow ? 0 : shadowBlur
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: "text"
        width: root.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: Theme.textColor
    }
}
