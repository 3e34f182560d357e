import QtQuick
import Voqa.Platform
import Voqa.Components

// Back, a caption over the remaining time, and next: the control row of the phase and coming-up screens.
Row {
    id: root

    property string caption
    property string remainingText
    // The room the row may take: the gaps beside the count-down narrow from 40 where it has less.
    property real availableWidth: Infinity
    readonly property real gap: Math.max(0, Math.min(40, (availableWidth - 2 * 35 - 110) / 2))
    signal back()
    signal next()

    RoundedButton {
        objectName: "backButton"
        anchors.verticalCenter: parent.verticalCenter
        assetName: "assets/icon_arrow_back.svg"
        hideShadow: Theme.hideDropShadow
        onTapped: root.back()
    }
    Column {
        width: 110 + 2 * root.gap
        leftPadding: root.gap
        rightPadding: root.gap
        Text {
            objectName: "caption"
            width: 110
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: root.caption
            font: Theme.fonts.bodyMedium
            color: Theme.textColor
        }
        ShadowText {
            objectName: "remaining"
            width: 110
            horizontalAlignment: Text.AlignHCenter
            text: root.remainingText
            font: Theme.fonts.displayMedium
            textColor: Theme.colors.session
            shadowOffsetY: 3
            shadowBlur: 6
        }
    }
    RoundedButton {
        objectName: "nextButton"
        anchors.verticalCenter: parent.verticalCenter
        assetName: "assets/icon_arrow_next.svg"
        hideShadow: Theme.hideDropShadow
        onTapped: root.next()
    }
}
