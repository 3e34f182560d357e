// Not bound: its own loaders make the track, handle and tooltip components, which bound ones refuse.
// qmllint disable unqualified
import QtQuick
import Voqa.Platform

// A horizontal slider with one handle (or two in range mode) whose handle, bars and tooltip are
// components of the caller. The inactive bar spans the whole width; the active bar runs from the start
// to the handle (between the handles in range mode). Pressing the track moves the nearer handle there.
// A range with from >= to is shown disabled: the handle stands at the start over bars in the disabled
// colours and takes no input.
Item {
    id: root

    property alias from: range.from
    property alias to: range.to
    property alias stepSize: range.step
    property alias rangeMode: range.rangeMode
    property alias lowerValue: range.lowerValue
    property alias upperValue: range.upperValue
    readonly property bool usable: range.usable
    readonly property bool pressed: input.pressed
    // The handle being dragged (0 lower, 1 upper), -1 when none.
    readonly property int activeHandle: input.handleIndex
    readonly property real activeValue: input.handleIndex === 1 ? range.shownUpper : range.shownLower
    readonly property alias model: range

    property real handleWidth: 35
    property real handleHeight: 35
    property Component handle: defaultHandle
    property real trackHeight: 4
    property Component inactiveTrack: defaultInactiveTrack
    property Component activeTrack: defaultActiveTrack
    property color disabledActiveColor: "#B5B5B5"
    property color disabledInactiveColor: "#E5E5E5"
    property bool tooltipEnabled: false
    // Its root item gets `value` (real) set to the dragged handle's value.
    property Component tooltip: defaultTooltip

    signal dragStarted(int handleIndex, real lowerValue, real upperValue)
    signal dragging(int handleIndex, real lowerValue, real upperValue)
    signal dragCompleted(int handleIndex, real lowerValue, real upperValue)

    implicitWidth: 200
    implicitHeight: Math.max(handleHeight, trackHeight)

    readonly property real travel: Math.max(0, width - handleWidth)
    function centreOf(fraction: real): real {
        return handleWidth / 2 + fraction * travel;
    }
    function fractionAt(x: real): real {
        return travel > 0 ? (x - handleWidth / 2) / travel : 0;
    }

    SliderModel {
        id: range
        to: 1
        upperValue: 1
    }

    Component {
        id: defaultHandle
        Rectangle {
            radius: width / 2
            color: "white"
            border.color: "#9E9E9E"
        }
    }
    Component {
        id: defaultInactiveTrack
        Rectangle {
            implicitHeight: root.trackHeight
            radius: height / 2
            color: "#E5E5E5"
        }
    }
    Component {
        id: defaultActiveTrack
        Rectangle {
            implicitHeight: root.trackHeight
            radius: height / 2
            color: "#2196F3"
        }
    }
    Component {
        id: defaultTooltip
        Rectangle {
            property real value
            implicitWidth: label.implicitWidth + 12
            implicitHeight: label.implicitHeight + 8
            radius: 4
            color: "#424242"
            Text {
                id: label
                anchors.centerIn: parent
                color: "white"
                text: Number(parent.value).toLocaleString(Qt.locale(), "f",
                                                         root.stepSize > 0 && root.stepSize % 1 === 0 ? 0 : 1)
            }
        }
    }
    Component {
        id: disabledBar
        Rectangle {
            property color barColor
            implicitHeight: root.trackHeight
            radius: height / 2
            color: barColor
        }
    }

    Loader {
        id: inactiveBar
        objectName: "inactiveTrack"
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.usable ? root.inactiveTrack : disabledBar
        onLoaded: if (!root.usable) item.barColor = Qt.binding(() => root.disabledInactiveColor)
    }

    Loader {
        id: activeBar
        objectName: "activeTrack"
        readonly property real startX: root.rangeMode ? root.centreOf(range.lowerFraction) : 0
        readonly property real endX: root.rangeMode ? root.centreOf(range.upperFraction)
                                                    : root.centreOf(range.lowerFraction)
        x: startX
        width: Math.max(0, endX - startX)
        anchors.verticalCenter: parent.verticalCenter
        visible: width > 0
        sourceComponent: root.usable ? root.activeTrack : disabledBar
        onLoaded: if (!root.usable) item.barColor = Qt.binding(() => root.disabledActiveColor)
    }

    Repeater {
        model: root.rangeMode ? 2 : 1
        delegate: Loader {
            required property int index
            objectName: "handle" + index
            width: root.handleWidth
            height: root.handleHeight
            x: root.centreOf(index === 1 ? range.upperFraction : range.lowerFraction) - width / 2
            anchors.verticalCenter: parent.verticalCenter
            z: 2
            sourceComponent: root.handle
        }
    }

    Loader {
        id: tooltipLoader
        objectName: "tooltip"
        active: root.tooltipEnabled && input.pressed
        z: 3
        sourceComponent: root.tooltip
        x: root.centreOf(input.handleIndex === 1 ? range.upperFraction : range.lowerFraction) - width / 2
        y: (root.height - root.handleHeight) / 2 - height - 4
        Binding {
            target: tooltipLoader.item
            property: "value"
            value: root.activeValue
            when: tooltipLoader.item !== null
        }
    }

    MouseArea {
        id: input

        property int handleIndex: -1
        property real grabOffset: 0

        anchors.fill: parent
        enabled: root.usable && root.enabled
        preventStealing: true

        function report(signalFn: var): void {
            signalFn(handleIndex, range.shownLower, range.shownUpper);
        }

        onPressed: mouse => {
            // A press on a handle keeps the handle where it was grabbed; elsewhere it jumps there.
            let grabbed = -1;
            for (let i = root.rangeMode ? 1 : 0; i >= 0; --i) {
                const centre = root.centreOf(i === 1 ? range.upperFraction : range.lowerFraction);
                if (Math.abs(mouse.x - centre) <= root.handleWidth / 2) {
                    grabbed = i;
                    grabOffset = mouse.x - centre;
                    break;
                }
            }
            if (grabbed < 0) {
                grabbed = range.handleNear(root.fractionAt(mouse.x));
                grabOffset = 0;
            }
            handleIndex = grabbed;
            report(root.dragStarted);
            if (range.moveHandle(handleIndex, root.fractionAt(mouse.x - grabOffset)))
                report(root.dragging);
        }
        onPositionChanged: mouse => {
            if (handleIndex >= 0 && range.moveHandle(handleIndex, root.fractionAt(mouse.x - grabOffset)))
                report(root.dragging);
        }
        onReleased: {
            if (handleIndex >= 0)
                report(root.dragCompleted);
            handleIndex = -1;
        }
        onCanceled: {
            if (handleIndex >= 0)
                report(root.dragCompleted);
            handleIndex = -1;
        }
    }
}
