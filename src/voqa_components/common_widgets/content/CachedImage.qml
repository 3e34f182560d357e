import QtQuick
import QtQuick.Controls
import Voqa.Platform
import Voqa.Components

// A network image read through the file cache, in a box of the item's size. An empty url shows
// EmptyImage and asks for nothing; while loading a spinner turns; a failed download or decode shows
// the error icon. `fit` takes the box-fit names: "" (shrink to fit, never grow), "contain", "cover",
// "fill", "fitWidth", "fitHeight", "none", "scaleDown".
Item {
    id: root

    property string url
    property string fit: ""
    readonly property int status: image.status

    implicitWidth: 55
    implicitHeight: 55

    Loader {
        objectName: "emptyImage"
        anchors.fill: parent
        active: root.url === ""
        sourceComponent: EmptyImage {}
    }

    Image {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        visible: root.url !== ""
        asynchronous: true
        clip: true
        // The cache's image provider downloads on a miss and serves the local file afterwards. It decodes
        // at the box's size, so a large photo never costs its full size; a box without a size yet asks
        // for nothing.
        source: root.url === "" || width <= 0 || height <= 0 ? "" : "image://voqacache/" + encodeURIComponent(root.url)
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        readonly property bool larger: implicitWidth > width || implicitHeight > height
        fillMode: {
            switch (root.fit) {
            case "contain": return Image.PreserveAspectFit;
            case "cover": return Image.PreserveAspectCrop;
            case "fill": return Image.Stretch;
            case "none": return Image.Pad;
            // fitWidth / fitHeight keep the aspect; the box clips the other side.
            case "fitWidth": return Image.PreserveAspectCrop;
            case "fitHeight": return Image.PreserveAspectCrop;
            default: return larger ? Image.PreserveAspectFit : Image.Pad;
            }
        }
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: Math.min(36, parent.width)
        height: width
        visible: running
        running: root.url !== "" && image.status === Image.Loading
    }

    TintedSvg {
        objectName: "errorIcon"
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: root.url !== "" && image.status === Image.Error
        source: "qrc:/packages/voqa_components/assets/icon_error.svg"
        color: "#DD000000"
    }
}
