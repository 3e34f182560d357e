import QtQuick
import Voqa.Platform

// The frames of a VideoController, at the video's own aspect ratio, as large as the item allows and
// centred in it. Several views may show one controller; each hands its own sink to it.
Item {
    id: root

    property VideoController controller: null
    readonly property real aspectRatio: controller && controller.aspectRatio > 0 ? controller.aspectRatio : 1
    property VideoController attachedTo: null

    VideoFrameView {
        id: output
        objectName: "videoOutput"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * root.aspectRatio)
        height: width / root.aspectRatio
    }

    function attach(): void {
        if (attachedTo === controller)
            return;
        if (attachedTo)
            attachedTo.detachVideoSink(output.videoSink);
        attachedTo = controller;
        if (attachedTo)
            attachedTo.attachVideoSink(output.videoSink);
    }

    onControllerChanged: attach()
    Component.onCompleted: attach()
    Component.onDestruction: if (attachedTo) attachedTo.detachVideoSink(output.videoSink)
}
