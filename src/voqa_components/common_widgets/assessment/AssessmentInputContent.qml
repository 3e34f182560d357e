// Not bound: its answer widgets and the caller's title are made by loaders.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Voqa.Components

// The question body: title, optional subtitle and the answer widget of the question's kind in one list
// that always scrolls, with the confirm button (or a spinner while a submission runs) docked at the
// bottom. A new `widgetKey` starts the answer widget afresh, with nothing chosen.
Item {
    id: root

    required property AssessmentQuestion question
    property string widgetKey
    property Component title
    property Component subtitle
    // Shown as chosen by the multiple choice only.
    property string initialValue
    property string buttonText
    property bool buttonEnabled: false
    property bool inProgress: false

    // Every answer the widget reports, unchanged.
    signal answered(string value)
    signal confirmed()

    // The title and subtitle the answer widget's list starts with.
    Component {
        id: questionHead
        Column {
            Item { width: 1; height: 24 }
            Loader {
                objectName: "questionTitle"
                width: parent.width
                sourceComponent: root.title
            }
            Item { width: 1; height: 8 }
            Loader {
                objectName: "questionSubtitle"
                width: parent.width
                active: root.subtitle !== null
                sourceComponent: root.subtitle
            }
            Item { width: 1; height: 24 }
        }
    }

    // The answer widget is the question's scrolling list (see QuestionList).
    Loader {
        id: answer
        objectName: "answerWidget"
        anchors.fill: parent
        readonly property string key: root.widgetKey
        // A new key throws the widget's state away.
        onKeyChanged: {
            active = false;
            active = true;
        }
        sourceComponent: {
            switch (root.question ? root.question.kind : -1) {
            case AssessmentQuestion.VideoSlider: return videoSlider;
            case AssessmentQuestion.MultipleChoice: return multipleChoice;
            case AssessmentQuestion.DiscreteSlider: return discreteSlider;
            default: return dropDown;
            }
        }
    }

    Component {
        id: dropDown
        DropDownValues {
            head: questionHead
            question: root.question
            onAnswered: value => root.answered(value)
        }
    }
    Component {
        id: videoSlider
        VideoSliderValues {
            head: questionHead
            url: root.question.video
            onAnswered: value => root.answered(value)
        }
    }
    Component {
        id: multipleChoice
        MultipleChoiceValues {
            head: questionHead
            question: root.question
            url: root.question.video
            initialValue: root.initialValue
            onAnswered: value => root.answered(value)
        }
    }
    Component {
        id: discreteSlider
        DiscreteSliderValues {
            head: questionHead
            question: root.question
            onAnswered: value => root.answered(value)
        }
    }

    CircularProgressIndicator {
        objectName: "submissionProgress"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        visible: root.inProgress
    }

    VoqaButton {
        objectName: "confirmButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        visible: !root.inProgress
        text: root.buttonText
        enabled: root.buttonEnabled
        onClicked: root.confirmed()
    }
}
