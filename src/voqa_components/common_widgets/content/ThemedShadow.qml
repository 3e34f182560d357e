import QtQuick
import Voqa.Platform
import Voqa.Components

// A drop shadow of the shared widgets: `own` while the theme shows drop shadows, the plain default
// shadow (which draws nothing) while it hides them. With `followsTheme` false, `own` always applies.
Shadow {
    property shadowSpec own: Shadows.plain
    property bool followsTheme: true
    readonly property shadowSpec chosen: followsTheme && Theme.hideDropShadow ? Shadows.plain : own

    color: chosen.color
    offsetX: chosen.offsetX
    offsetY: chosen.offsetY
    blur: chosen.blur
    spread: chosen.spread
}
