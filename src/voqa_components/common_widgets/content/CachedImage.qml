import QtQuick
import Voqa.Platform
import Voqa.Components

// A network image read through the file cache, in a box of the item's size. An empty url shows
// EmptyImage and asks for nothing; while loading a spinner turns; a failed download or decode shows
// the error icon. `fit` takes the box-fit names: "" (shrink to fit, never grow), "contain", "cover",
// "fill", "fitWidth", "fitHeight", "none", "scaleDown". `radius` rounds the box's corners: the picture
// is drawn cut to them (no layer needed) and the empty picture rounded as much.
Item {
    id: root

    property string url
    property string fit: ""
    property real radius: 0
    readonly property int status: image.status

    implicitWidth: 55
    implicitHeight: 55

    Loader {
        objectName: "emptyImage"
        anchors.fill: parent
        active: root.url === ""
        // Not bound: a loader refuses a bound component made elsewhere.
        sourceComponent: EmptyImage { radius: Math.max(10, root.radius) } // qmllint disable unqualified
    }

    ProviderImage {
        id: image
        objectName: "networkImage"
        anchors.fill: parent
        visible: root.url !== ""
        radius: root.radius
        // The cache's image provider downloads on a miss and serves the local file afterwards. It decodes
        // at the box's size, so a large photo never costs its full size; a box without a size yet asks
        // for nothing.
        source: root.url === "" || root.width <= 0 || root.height <= 0 ? "" : "image://voqacache/" + encodeURIComponent(root.url)
        sourceSize.width: Math.round(root.width)
        sourceSize.height: Math.round(root.height)
        fillMode: {
            switch (root.fit) {
            case "": return ProviderImage.ShrinkToFit;
            case "scaleDown": return ProviderImage.ShrinkToFit;
            case "contain": return ProviderImage.PreserveAspectFit;
            case "cover": return ProviderImage.PreserveAspectCrop;
            case "fill": return ProviderImage.Stretch;
            case "none": return ProviderImage.Pad;
            // fitWidth / fitHeight keep the aspect; the box clips the other side.
            case "fitWidth": return ProviderImage.PreserveAspectCrop;
            case "fitHeight": return ProviderImage.PreserveAspectCrop;
            default: return ProviderImage.PreserveAspectFit;
            }
        }
    }

    // The spinner and the error icon are made only while shown: a list of pictures makes one per row.
    // The loader gives the one it shows its size. (Made at once, not between frames: an engine closed
    // while a loader still incubates is left with its incubator.)
    Loader {
        objectName: "statusMark"
        anchors.centerIn: parent
        readonly property bool failed: image.status === Image.Error
        width: failed ? 24 : Math.min(36, root.width)
        height: width
        active: root.url !== "" && (image.status === Image.Loading || failed)
        sourceComponent: failed ? errorIcon : spinner
    }

    Component {
        id: spinner
        CircularProgressIndicator { objectName: "loadingIndicator" }
    }

    Component {
        id: errorIcon
        TintedSvg {
            objectName: "errorIcon"
            source: Assets.url("assets/icon_error.svg")
            color: "#DD000000"
        }
    }
}
