// Not bound: the scaffold and the question body make the header, body and title components.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// One assessment: header with its name and the info button, the question with the side being
// answered, the answer widget and the confirm button. The info sheet opens by itself shortly after the
// content appears. With `handsOverValues` the confirm button leaves the answers on the question (in
// C++) and signals `valuesConfirmed` instead of submitting them.
VoqaScaffold {
    id: root
    objectName: "assessmentContent"

    required property AssessmentQuestion question
    property bool handsOverValues: false
    signal valuesConfirmed()

    AssessmentContentModel {
        id: pageModel
        question: root.question
        handsOverValues: root.handsOverValues
        sideColor: Theme.colors.assessments
        onValuesConfirmed: root.valuesConfirmed()
    }

    backgroundColor: Theme.colors.assessmentsLight
    sheetColor: "#FFFFFFFF"
    sheetTop: 72
    bodyTopPadding: 80

    header: Component {
        Item {
            implicitHeight: Math.max(labelBox.height, 43)
            CustomBackButton {
                y: 8
            }
            Rectangle {
                id: labelBox
                x: 35 + 16
                width: parent.width - 2 * (35 + 16)
                height: headerLabel.implicitHeight + 32
                radius: 10
                color: "#FFFFFFFF"
                Text {
                    id: headerLabel
                    objectName: "assessmentLabel"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    // A third line would reach the question below the header.
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: pageModel.headerLabel
                    font: Theme.fonts.labelSmall
                    color: Theme.colors.assessments
                }
            }
            RoundedButton {
                objectName: "infoButton"
                anchors.right: parent.right
                y: 8
                assetName: "assets/icon_info.svg"
                hideShadow: Theme.hideDropShadow
                onTapped: pageModel.showInfo()
            }
        }
    }

    body: Component {
        AssessmentInputContent {
            question: root.question
            widgetKey: pageModel.widgetKey
            buttonText: pageModel.buttonText
            buttonEnabled: pageModel.canConfirm
            inProgress: pageModel.inProgress
            title: Component {
                Text {
                    objectName: "assessmentTitle"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    // Styled only for the side label's colour; the question's own text is escaped.
                    textFormat: Text.StyledText
                    text: pageModel.title
                    font: Theme.fonts.headlineMedium
                    color: Theme.colors.voqaBlack
                }
            }
            subtitle: Component {
                Text {
                    objectName: "assessmentSubtitle"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: pageModel.subtitle
                    font: Theme.fonts.bodyLarge
                    color: Theme.textColor
                }
            }
            onAnswered: value => pageModel.answer(value)
            onConfirmed: pageModel.confirm()
        }
    }
}
