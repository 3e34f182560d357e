import QtQuick
import Voqa.Platform

// The shadow of a Shadow that follows its content's shape: the shadow of the texts in it.
TextShadow {
    property Shadow owner: null
    color: owner ? owner.color : "transparent"
    offsetX: owner ? owner.offsetX : 0
    offsetY: owner ? owner.offsetY : 0
    blur: owner ? owner.blur : 0
}
