// Not bound: its loader makes the player component, which a bound one refuses.
// qmllint disable unqualified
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
        id: pageModel
        url: root.url
    }

    Loader {
        objectName: "player"
        anchors.fill: parent
        active: pageModel.state === AsyncState.Data || pageModel.state === AsyncState.Refreshing
        sourceComponent: VoqaVideoPlayer {
            url: root.url
            fileInfo: pageModel.fileInfo
        }
    }

    Text {
        objectName: "failureText"
        visible: pageModel.state === AsyncState.Error
        text: "Oops, something unexpected happened"
        textFormat: Text.PlainText
        font: Theme.fonts.bodyMedium
        color: Theme.textColor
    }

    VideoLoading {
        anchors.fill: parent
        visible: pageModel.state === AsyncState.Loading
    }
}
