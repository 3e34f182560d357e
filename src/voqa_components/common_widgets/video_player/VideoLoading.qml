import QtQuick
import Voqa.Platform

// The shimmering white card shown while a video opens; it fills the (bounded) box it is given.
Shimmer {
    objectName: "videoLoading"
    baseColor: "#FFE0E0E0"
    highlightColor: "#FFF5F5F5"

    Rectangle {
        width: parent.width
        height: parent.height
        radius: 20
        color: "white"
    }
}
