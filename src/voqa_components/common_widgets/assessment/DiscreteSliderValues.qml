// Not bound: the slider is a component the list's header loads.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// A stepped slider from the first option to the last, with the image of the option at the handle. It
// reports the option's value while dragged; at the start it shows the first image and reports nothing.
QuestionList {
    id: root

    required property AssessmentQuestion question
    signal answered(string value)

    DiscreteSliderValuesModel {
        id: pageModel
        question: root.question
        onAnswered: value => root.answered(value)
    }

    lead: Component {
        Column {
            CachedImage {
                objectName: "stepImage"
                anchors.horizontalCenter: parent.horizontalCenter
                // 305 x 325, scaled down alike in a narrower column.
                width: Math.min(305, root.rowWidth)
                height: 325 * width / 305
                url: pageModel.image
            }
            Item {
                width: 1
                height: root.Window.height < 670 ? 0 : 48
            }
            CustomSlider {
                objectName: "discreteSlider"
                width: parent.width
                min: pageModel.minimum
                max: pageModel.maximum
                values: [pageModel.value]
                onDragging: (handleIndex, lowerValue, upperValue) => pageModel.drag(lowerValue)
            }
        }
    }
}
