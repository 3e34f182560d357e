import QtQuick
import Voqa.Components

// A still video scrubbed by a slider in whole seconds; empty until the video is open (and for good when
// it cannot be opened).
Item {
    id: root

    property string url
    signal answered(string value)

    implicitHeight: pageModel.ready ? column.implicitHeight : 0

    VideoSliderValuesModel {
        id: pageModel
        url: root.url
        onAnswered: value => root.answered(value)
    }

    Column {
        id: column
        width: root.width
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
