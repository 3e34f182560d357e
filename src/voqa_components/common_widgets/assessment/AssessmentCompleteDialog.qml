// Not bound: its loader makes the video component, which a bound one refuses.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// After a successful submission: the assessment's name, "Complete", its video between two bars, the
// way on to the next assessment and back to the list.
Rectangle {
    id: root
    objectName: "assessmentComplete"

    property double assessmentId
    property string label
    property string video

    anchors.fill: parent
    // The dialog's own white surface under the tint, so the page below does not show through.
    color: "#FFFFFFFF"

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.assessmentsLight
    }

    AssessmentCompleteModel { id: actions }

    // Taps on the dialog stay on it.
    MouseArea { anchors.fill: parent }

    component Bar: Item {
        id: bar
        property bool roundRight: true
        width: 25
        height: 265
        ThemedShadow {
            anchors.fill: parent
            radius: 20
            own: Shadows.chartBar
            Item {
                width: 25
                height: 265
                clip: true
                Rectangle {
                    x: bar.roundRight ? -20 : 0
                    width: 45
                    height: 265
                    radius: 20
                    color: "#FFFFFFFF"
                }
            }
        }
    }

    // The content scrolls in a window too low for it.
    Flickable {
        id: scroll
        objectName: "completeScroll"
        anchors.fill: parent
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        contentWidth: width
        contentHeight: column.height
        interactive: contentHeight > height
        clip: true

        Column {
            id: column
            width: parent.width

            RoundedContainer {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(335, parent.width - 48)
                Column {
                    width: Math.min(335, root.width - 48)
                    topPadding: 24
                    bottomPadding: 24
                    spacing: 8
                    Text {
                        objectName: "completeLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: root.label.toUpperCase()
                        font: Theme.fonts.labelMedium
                        color: Theme.colors.assessments
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        text: "Complete"
                        font: Theme.fonts.headlineMedium
                        color: Theme.colors.assessments
                    }
                }
            }
            Item { width: 1; height: 100 }
            Item {
                objectName: "completeVideoRow"
                width: parent.width
                height: 289
                Bar { anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter }
                // 301 wide, narrower on a window too narrow for it between the bars.
                Item {
                    anchors.centerIn: parent
                    width: Math.min(301, parent.width - 2 * (25 + 8))
                    height: 289
                    RoundedContainer {
                        x: 8
                        y: 8
                        width: parent.width - 16
                        height: 273
                        Item {
                            width: parent.width
                            height: 273
                            clip: true
                            EmptyVideo { visible: root.video === "" }
                            Loader {
                                objectName: "completeVideo"
                                anchors.fill: parent
                                active: root.video !== ""
                                sourceComponent: CachedVideoPlayer { url: root.video }
                            }
                        }
                    }
                    IconStatus {
                        anchors.right: parent.right
                        size: 35
                    }
                }
                Bar {
                    roundRight: false
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            // Holds the actions at the bottom of a window that has room for them there.
            Item {
                width: 1
                height: Math.max(0, scroll.height - y - actionsColumn.height)
            }
            Column {
                id: actionsColumn
                anchors.horizontalCenter: parent.horizontalCenter
                NextAssessmentButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    assessmentId: root.assessmentId
                }
                Item { width: 1; height: 8 }
                VoqaButton {
                    objectName: "seeAllAssessments"
                    kind: "text"
                    text: "See All Assessments"
                    onClicked: actions.seeAllAssessments()
                }
            }
        }
    }
}
