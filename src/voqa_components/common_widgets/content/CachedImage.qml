import QtQuick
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
        // Without a fit the picture keeps its own size and shrinks (keeping its aspect) only when it is
        // larger than the box: the item is sized by the picture, never the other way round, since a fill
        // mode that followed the picture's size would reload the picture and change that size again.
        readonly property bool scalesDown: root.fit === "" || root.fit === "scaleDown"
        anchors.centerIn: parent
        width: scalesDown ? Math.min(root.width, implicitWidth) : root.width
        height: scalesDown ? Math.min(root.height, implicitHeight) : root.height
        visible: root.url !== ""
        asynchronous: true
        clip: true
        // The cache's image provider downloads on a miss and serves the local file afterwards. It decodes
        // at the box's size, so a large photo never costs its full size; a box without a size yet asks
        // for nothing.
        source: root.url === "" || root.width <= 0 || root.height <= 0 ? "" : "image://voqacache/" + encodeURIComponent(root.url)
        sourceSize.width: Math.round(root.width)
        sourceSize.height: Math.round(root.height)
        fillMode: {
            switch (root.fit) {
            case "contain": return Image.PreserveAspectFit;
            case "cover": return Image.PreserveAspectCrop;
            case "fill": return Image.Stretch;
            case "none": return Image.Pad;
            // fitWidth / fitHeight keep the aspect; the box clips the other side.
            case "fitWidth": return Image.PreserveAspectCrop;
            case "fitHeight": return Image.PreserveAspectCrop;
            default: return Image.PreserveAspectFit;
            }
        }
    }

    CircularProgressIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        width: Math.min(36, parent.width)
        height: width
        visible: root.url !== "" && image.status === Image.Loading
    }

    TintedSvg {
        objectName: "errorIcon"
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: root.url !== "" && image.status === Image.Error
        source: Assets.url("assets/icon_error.svg")
        color: "#DD000000"
    }
}
