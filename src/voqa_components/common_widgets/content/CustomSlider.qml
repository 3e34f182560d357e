// Not bound: the slider's loaders make the track and handle components given here.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform
import Voqa.Components

// The one-handle slider of the slider answers: whole steps from `min` to `max`, a round handle with
// two arrows, a 24-high bar whose filled part runs from the track colour to the fill colour. Reports
// every change while dragged through `dragging` (handle index, lower value, upper value). A range with
// min >= max is shown disabled with the handle at `min`.
Item {
    id: root

    property var values: [0]
    property real min: 0
    property real max: 1
    readonly property real value: slider.lowerValue
    readonly property bool usable: slider.usable

    readonly property color handleColor: Theme.colors.sliderInputIconColor.valid
                                         ? Theme.colors.sliderInputIconColor : Theme.colors.assessments
    readonly property color trackColor: Theme.colors.sliderInputBackgroundColor.valid
                                        ? Theme.colors.sliderInputBackgroundColor : "#F6E0A6"
    readonly property color fillColor: Theme.colors.sliderInputColor.valid
                                       ? Theme.colors.sliderInputColor : Theme.colors.assessments

    signal dragging(int handleIndex, real lowerValue, real upperValue)

    implicitWidth: 300
    implicitHeight: slider.implicitHeight

    TrackSlider {
        id: slider
        objectName: "custom-slider"
        anchors.fill: parent
        from: root.min
        to: root.max
        stepSize: 1
        rangeMode: false
        lowerValue: root.values.length > 0 ? root.values[0] : root.min
        tooltipEnabled: false
        handleWidth: 35
        handleHeight: 35
        trackHeight: 24

        handle: ThemedShadow {
            objectName: "handleShadow"
            own: Shadows.slider
            radius: width / 2

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: root.handleColor
            }
            // Two 24-point arrows side by side, nudged together, fitted into the handle and shrunk to 0.7.
            Item {
                anchors.centerIn: parent
                width: 48
                height: 24
                scale: Math.min(parent.width / width, parent.height / height) * 0.7

                TintedSvg {
                    x: 8
                    width: 24
                    height: 24
                    source: Assets.url("assets/icon_arrow_back_ios.svg")
                    color: "#FFFFFF"
                }
                TintedSvg {
                    x: 24 - 4
                    width: 24
                    height: 24
                    source: Assets.url("assets/icon_arrow_forward_ios.svg")
                    color: "#FFFFFF"
                }
            }
        }

        inactiveTrack: ThemedShadow {
            objectName: "inactiveTrackShadow"
            implicitHeight: 24
            radius: height / 2
            own: Shadows.slider

            Rectangle {
                objectName: "inactiveBar"
                anchors.fill: parent
                radius: height / 2
                color: root.trackColor
            }
        }

        activeTrack: ThemedShadow {
            objectName: "activeTrackShadow"
            implicitHeight: 24
            radius: height / 2
            own: Shadows.slider

            CapsuleGradient {
                objectName: "activeBar"
                anchors.fill: parent
                startColor: root.trackColor
                endColor: root.fillColor
            }
        }

        onDragging: (handleIndex, lowerValue, upperValue) => root.dragging(handleIndex, lowerValue, upperValue)
    }
}
