#pragma once

// The picture of a rounded box with its soft shadow, and how one small picture draws boxes of any size.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <cmath>
#include <vector>

namespace voqa {

// How a box and its shadow look, whatever the box's size: the shadow's colour, offset, blur and spread as a
// box shadow has them, the corner radius (half the side makes a circle), and the colour the box itself is
// filled with (transparent: the shadow alone).
struct BoxLook {
    QColor color = QColor(0, 0, 0, 0);
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    qreal spread = 0;
    qreal radius = 0;
    QColor fill = QColor(0, 0, 0, 0);

    bool operator==(const BoxLook &) const = default;

    // A visible colour and some offset, blur or spread: without them the shadow lies exactly under its box.
    bool hasShadow() const;
    bool hasFill() const { return fill.alpha() > 0; }
    // The blur radius maps to a Gaussian sigma of 0.57735 * blur + 0.5.
    static qreal sigmaForBlur(qreal blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }
    // How far the blur reaches beyond the shadow's shape.
    qreal margin() const { return std::ceil(3 * sigmaForBlur(blur)); }
    // The area the shadow paints around a box of `box` at the origin, blur included; empty without one.
    QRectF shadowRect(QSizeF box) const;
    // The area a plate of `box` covers: the box and its shadow, widened to whole units around the box.
    QRectF plateRect(QSizeF box) const;
};

// Blurs an 8-bit alpha picture in place: three box blurs that approximate a Gaussian of `sigma` pixels.
void gaussianBlur(QImage &alpha, double sigma);

// The blurred shape of a shadow alone: the box inflated by spread, in `color`, with a margin for the blur.
QImage renderShadowShape(QSizeF box, qreal radius, qreal spread, qreal blur, const QColor &color, qreal dpr);

// The plate of a box of `box`: its shadow, then the box filled over it, covering look.plateRect(box).
QImage renderPlate(QSizeF box, const BoxLook &look, qreal dpr);
// The same picture, shared with every plate of equal values drawn recently.
QImage renderPlateShared(QSizeF box, const BoxLook &look, qreal dpr);

// One piece of a plate drawn into an item: `source` (in item units of the plate) drawn into `target` (in
// the item, the box at its origin).
struct PlatePiece {
    QRectF target;
    QRectF source;
};

// How a box is drawn from a plate. Plates of long boxes differ only in the length of their straight edges,
// so each axis long enough is drawn from a short plate whose middle line is stretched: every box of one
// look then shares one small picture. The inside of an opaque box is left out of the pieces and drawn as
// plain rectangles, which need no blending.
struct PlateLayout {
    QSizeF plateBox;
    std::vector<PlatePiece> pieces;
    std::vector<QRectF> solid;
};
PlateLayout plateLayout(QSizeF box, const BoxLook &look);

} // namespace voqa
