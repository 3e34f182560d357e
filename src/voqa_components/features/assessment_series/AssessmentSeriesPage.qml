// Not bound: the scaffold, the question body and the dialog load the components made here. The ids the
// components read are this page's own, so the linter's unqualified-access check is off for this file.
// qmllint disable unqualified
import QtQuick
import Voqa.Components
import Voqa.Platform

// The questions of one series, one at a time: back, "QUESTION n/m" and close on top, the question body
// below; the last question's "Complete" submits every answer at once.
Item {
    id: page
    objectName: "assessmentSeriesPage"

    required property double seriesId

    AssessmentSeriesPageModel {
        id: series
        seriesId: page.seriesId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: series.available ? questions : error
    }

    Component {
        id: error
        ErrorScreen {}
    }

    Component {
        id: leaveDialog
        AlertDialogView {
            title: "Leave without finishing?"
            message: "If you leave now, your responses won't be saved."
            stayLabel: "Stay and Finish"
            leaveLabel: "Leave Anyway"
            titleColor: Theme.colors.assessments
            onStay: Navigation.pop()
            onLeave: series.leave()
        }
    }

    Component {
        id: questions
        VoqaScaffold {
            objectName: "seriesScaffold"
            backgroundColor: Theme.colors.assessmentsLight
            sheetColor: "#FFFFFFFF"
            sheetTop: 72
            bodyTopPadding: 80
            header: Component {
                Item {
                    implicitHeight: 64

                    RoundedButton {
                        objectName: "seriesBackButton"
                        y: 8
                        assetName: "assets/icon_arrow_back.svg"
                        hideShadow: Theme.hideDropShadow
                        onTapped: series.back()
                        // The back key steps back a question too.
                        Navigation.onBackRequested: series.back()
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: counter.implicitWidth + 32
                        height: counter.implicitHeight + 32
                        radius: 10
                        color: "#FFFFFFFF"

                        Text {
                            id: counter
                            objectName: "questionCounter"
                            anchors.centerIn: parent
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            text: series.counterText
                            font: Theme.fonts.labelMedium
                            color: Theme.colors.assessments
                        }
                    }
                    RoundedButton {
                        objectName: "seriesCloseButton"
                        anchors.right: parent.right
                        y: 8
                        assetName: "assets/icon_close.svg"
                        hideShadow: Theme.hideDropShadow
                        onTapped: Navigation.showDialog(leaveDialog)
                    }
                }
            }
            body: Component {
                AssessmentInputContent {
                    objectName: "seriesQuestion"
                    question: series.question
                    widgetKey: series.widgetKey
                    initialValue: series.initialValue
                    buttonText: series.buttonText
                    buttonEnabled: series.canPress
                    inProgress: series.inProgress
                    title: Component {
                        Text {
                            objectName: "seriesQuestionTitle"
                            leftPadding: 24
                            topPadding: 24
                            rightPadding: 24
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: series.title
                            font: Theme.fonts.titleMedium
                            color: Theme.colors.voqaBlack
                        }
                    }
                    onAnswered: value => series.answer(value)
                    onConfirmed: series.press()
                }
            }
        }
    }
}
