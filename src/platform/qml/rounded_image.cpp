#include "platform/qml/rounded_image.h"

#include <QPainter>
#include <QPainterPath>

namespace voqa {

RoundedImage::RoundedImage(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

int RoundedImage::status() const {
    if (m_source.isEmpty())
        return 0;
    return m_image.isNull() ? 3 : 1;
}

void RoundedImage::setSource(const QUrl &v) {
    if (m_source == v)
        return;
    m_source = v;
    // Packaged pictures live in the resources: "qrc:/x" is read as ":/x".
    const QString path = v.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + v.path() : v.toLocalFile();
    // Converted once here, so painting is a plain scaled draw.
    m_image = path.isEmpty() ? QImage() : QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    emit sourceChanged();
    update();
}

void RoundedImage::setRadius(qreal v) {
    if (qFuzzyCompare(m_radius, v))
        return;
    m_radius = v;
    emit radiusChanged();
    update();
}

void RoundedImage::paint(QPainter *painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF area(0, 0, width(), height());
    // Crop the picture's middle to the item's aspect.
    QSizeF shown = m_image.size().toSizeF().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    const qreal scale = shown.width() / m_image.width();
    const QSizeF taken(area.width() / scale, area.height() / scale);
    const QRectF from((m_image.width() - taken.width()) / 2, (m_image.height() - taken.height()) / 2,
                      taken.width(), taken.height());
    QPainterPath clip;
    clip.addRoundedRect(area, m_radius, m_radius);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(area, m_image, from);
}

} // namespace voqa
