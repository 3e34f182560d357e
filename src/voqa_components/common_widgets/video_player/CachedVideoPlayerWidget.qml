// Not bound: its loader makes the empty-video component, which a bound one refuses.
import QtQuick
import Voqa.Components
import Voqa.Platform

// A small silent looping preview of a video: a spinner while it opens, the video (shared with every
// other preview of the same address) once ready, the empty-video placeholder when it cannot be opened.
// 375 high unless the caller says otherwise; as wide as its parent.
Item {
    id: root

    property string url
    readonly property alias state: pageModel.state
    readonly property alias controller: pageModel.controller

    implicitWidth: parent ? parent.width : 0
    implicitHeight: 375

    CachedVideoPlayerWidgetModel {
        id: pageModel
        url: root.url
    }

    readonly property bool ready: (pageModel.state === AsyncState.Data || pageModel.state === AsyncState.Refreshing) && pageModel.controller !== null && pageModel.controller.initialised

    VideoControllerView {
        objectName: "videoView"
        anchors.fill: parent
        visible: root.ready
        controller: root.ready ? pageModel.controller : null
    }

    Loader {
        objectName: "emptyVideo"
        anchors.fill: parent
        active: pageModel.state === AsyncState.Error
        sourceComponent: EmptyVideo {}
    }

    CircularProgressIndicator {
        objectName: "progressIndicator"
        anchors.centerIn: parent
        visible: pageModel.state !== AsyncState.Error && !root.ready
    }
}
