import QtQuick
import Voqa.Components

// A looping video with sound, from the cached file when `fileInfo` is given, else streamed from `url`.
// The loading card stays until the video is ready (and for good when it never opens).
Item {
    id: root

    property string url
    property var fileInfo: null
    readonly property alias playerState: voqaState

    VoqaVideoPlayerState {
        id: voqaState
        url: root.url
        fileInfo: root.fileInfo
    }

    VideoControllerView {
        objectName: "videoView"
        anchors.fill: parent
        visible: voqaState.initialised
        controller: voqaState.initialised ? voqaState.controller : null
    }

    VideoLoading {
        anchors.fill: parent
        visible: !voqaState.initialised
    }
}
