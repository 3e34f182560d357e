// Not bound: the slider is a component the list's header loads.
// qmllint disable unqualified
import QtQuick
import Voqa.Components

// A still video scrubbed by a slider in whole seconds; empty until the video is open (and for good when
// it cannot be opened).
QuestionList {
    id: root

    property string url
    signal answered(string value)

    VideoSliderValuesModel {
        id: pageModel
        url: root.url
        onAnswered: value => root.answered(value)
    }

    lead: Component {
        Item {
            implicitHeight: pageModel.ready ? column.implicitHeight : 0

            Column {
                id: column
                width: parent.width
                visible: pageModel.ready

                VideoControllerView {
                    objectName: "sliderVideo"
                    width: parent.width
                    height: width / aspectRatio
                    controller: pageModel.ready ? pageModel.controller : null
                }
                Item { width: 1; height: 30 }
                CustomSlider {
                    objectName: "videoSlider"
                    width: parent.width
                    min: 0
                    max: pageModel.maximum
                    values: [pageModel.value]
                    onDragging: (handleIndex, lowerValue, upperValue) => pageModel.drag(lowerValue)
                }
            }
        }
    }
}
