#pragma once

// Where a picture lands in its box for each fill mode, as Qt Quick's Image places it, and the picture
// with the box's rounded corners cut out of it.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace voqa {

// Image's fill modes, plus ShrinkToFit: fitted like PreserveAspectFit but never larger than the picture.
enum class PictureFit { Stretch, PreserveAspectFit, PreserveAspectCrop, Pad, ShrinkToFit };

// The part of the picture drawn (`source`, in its pixels) and where (`target`, inside the box, whose
// top-left is the origin), and the picture's drawn size before the box cuts it (`painted`).
struct PicturePlacement {
    QRectF target;
    QRectF source;
    QSizeF painted;
};

// `picture` is in pixels, `pictureDpr` of them to a unit of the box; `source` is in pixels too. Nothing to
// draw (empty target) for an empty picture or box.
PicturePlacement placePicture(QSize picture, qreal pictureDpr, QSizeF box, PictureFit fit);

// The corner radius that applies to a box: no more than half its shorter side.
qreal boxRadius(QSizeF box, qreal radius);

// Whether the box's rounded corners cut into the placed picture: a picture that keeps clear of them is
// drawn as it is.
bool cornersCut(const PicturePlacement &placement, QSizeF box, qreal radius);

// `rect` widened to whole device pixels.
QRectF pixelBounds(const QRectF &rect, qreal dpr);

// The placed picture drawn at `dpr` inside the box's rounded outline, anti-aliased; what lies outside is
// transparent. It covers pixelBounds(placement.target, dpr), one texel a device pixel.
QImage roundedPicture(const QImage &picture, const PicturePlacement &placement, QSizeF box, qreal radius,
                      qreal dpr);

} // namespace voqa
