#include "platform/qml/picture_placement.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace voqa {

namespace {

// Image's centring offset: whole units, the fraction dropped.
qreal centring(qreal spare) {
    return int(spare / 2);
}

// The picture (of `picture` units, `whole` its pixels) fitted inside `box`, centred as Image centres it.
PicturePlacement fitted(QSizeF picture, QSizeF box, const QRectF &whole) {
    const qreal widthScale = box.width() / picture.width();
    const qreal heightScale = box.height() / picture.height();
    const QSizeF painted = widthScale <= heightScale ? QSizeF(box.width(), widthScale * picture.height())
                                                     : QSizeF(heightScale * picture.width(), box.height());
    const QPointF at(centring(box.width() - painted.width()), centring(box.height() - painted.height()));
    return {QRectF(at, painted), whole, painted};
}

// Where an anchored centre lands: halves of odd lengths round up, so a centred item sits on whole units.
qreal centreOf(qreal length) {
    return int(length) % 2 ? (length + 1) / 2 : length / 2;
}

} // namespace

PicturePlacement placePicture(QSize picture, qreal pictureDpr, QSizeF box, PictureFit fit) {
    if (picture.isEmpty() || box.isEmpty() || pictureDpr <= 0)
        return {};
    const QSizeF pixels = picture.toSizeF();
    const QSizeF size = pixels / pictureDpr;
    const QRectF whole(QPointF(0, 0), pixels);
    switch (fit) {
    case PictureFit::Stretch:
        return {QRectF(QPointF(0, 0), box), whole, box};
    case PictureFit::PreserveAspectFit:
        return fitted(size, box, whole);
    case PictureFit::ShrinkToFit: {
        // An item of the picture's size, cut down to the box and centred in it, fitting the picture.
        const QSizeF inner(std::min(box.width(), size.width()), std::min(box.height(), size.height()));
        PicturePlacement placed = fitted(size, inner, whole);
        placed.target.translate(centreOf(box.width()) - centreOf(inner.width()),
                                centreOf(box.height()) - centreOf(inner.height()));
        return placed;
    }
    case PictureFit::PreserveAspectCrop: {
        const qreal widthScale = box.width() / pixels.width();
        const qreal heightScale = box.height() / pixels.height();
        const qreal scale = std::max(widthScale, heightScale);
        QRectF source;
        if (widthScale > heightScale) {
            const int height = int(heightScale / widthScale * pixels.height());
            source = QRectF(0, std::ceil((pixels.height() - height) / 2.), pixels.width(), height);
        } else {
            const int width = int(widthScale / heightScale * pixels.width());
            source = QRectF(std::ceil((pixels.width() - width) / 2.), 0, width, pixels.height());
        }
        return {QRectF(QPointF(0, 0), box), source, pixels * scale};
    }
    case PictureFit::Pad: {
        const qreal xOffset = centring(box.width() - size.width());
        const qreal yOffset = centring(box.height() - size.height());
        const qreal width = std::min(size.width(), box.width());
        const qreal height = std::min(size.height(), box.height());
        const qreal x = size.width() > box.width() ? -xOffset : 0;
        const qreal y = size.height() > box.height() ? -yOffset : 0;
        return {QRectF(x + xOffset, y + yOffset, width, height),
                QRectF(x * pictureDpr, y * pictureDpr, width * pictureDpr, height * pictureDpr), size};
    }
    }
    return {};
}

qreal boxRadius(QSizeF box, qreal radius) {
    return std::clamp<qreal>(radius, 0, std::min(box.width(), box.height()) / 2);
}

bool cornersCut(const PicturePlacement &placement, QSizeF box, qreal radius) {
    const qreal r = boxRadius(box, radius);
    if (r <= 0 || placement.target.isEmpty())
        return false;
    // The squares whose outer corners the rounding removes.
    const QSizeF corner(r, r);
    for (const QPointF at : {QPointF(0, 0), QPointF(box.width() - r, 0), QPointF(0, box.height() - r),
                             QPointF(box.width() - r, box.height() - r)}) {
        if (placement.target.intersects(QRectF(at, corner)))
            return true;
    }
    return false;
}

QRectF pixelBounds(const QRectF &rect, qreal dpr) {
    return QRectF(QPointF(std::floor(rect.left() * dpr) / dpr, std::floor(rect.top() * dpr) / dpr),
                  QPointF(std::ceil(rect.right() * dpr) / dpr, std::ceil(rect.bottom() * dpr) / dpr));
}

QImage roundedPicture(const QImage &picture, const PicturePlacement &placement, QSizeF box, qreal radius,
                      qreal dpr) {
    const QRectF drawn = pixelBounds(placement.target, dpr);
    if (picture.isNull() || drawn.isEmpty())
        return {};
    QImage out(qRound(drawn.width() * dpr), qRound(drawn.height() * dpr),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.scale(dpr, dpr);
    painter.translate(-drawn.topLeft());
    // Sampled as the scene graph samples a picture, with edges on whole pixels as it draws them ...
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placement.target, picture, placement.source);
    // ... then the corners outside the outline taken away, anti-aliased along the arcs.
    const qreal r = boxRadius(box, radius);
    QPainterPath corners;
    corners.setFillRule(Qt::OddEvenFill);
    corners.addRect(QRectF(QPointF(0, 0), box));
    corners.addRoundedRect(QRectF(QPointF(0, 0), box), r, r);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(corners, Qt::black);
    painter.end();
    out.setDevicePixelRatio(dpr);
    return out;
}

} // namespace voqa
