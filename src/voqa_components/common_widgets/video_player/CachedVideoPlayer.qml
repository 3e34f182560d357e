pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components
import Voqa.Platform

// A video with sound over the file cache: the loading card while the cache is asked, then a
// VoqaVideoPlayer of the cached file (or of the network address on a miss), or a short notice when the
// cache cannot be read.
Item {
    id: root

    property string url

    CachedVideoPlayerModel {
        id: model
        url: root.url
    }

    Loader {
        objectName: "player"
        anchors.fill: parent
        active: model.state === AsyncState.Data || model.state === AsyncState.Refreshing
        sourceComponent: VoqaVideoPlayer {
            url: root.url
            fileInfo: model.fileInfo
        }
    }

    Text {
        objectName: "failureText"
        visible: model.state === AsyncState.Error
        text: "Oops, something unexpected happened"
        textFormat: Text.PlainText
        font: Theme.font("bodyMedium")
        color: Theme.textColor
    }

    VideoLoading {
        anchors.fill: parent
        visible: model.state === AsyncState.Loading
    }
}
