/*
 * Paints a fixed arc starting at the top with QPainter, stroked with flat caps. Each setter stores
 * its value, notifies and asks for a repaint, but only on a change.
 */
#include "platform/qml/stroked_arc.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace voqa {

StrokedArc::StrokedArc(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void StrokedArc::setColor(const QColor &v) {
    if (m_color == v)
        return;
    m_color = v;
    emit colorChanged();
    update();
}

void StrokedArc::setStrokeWidth(qreal v) {
    if (qFuzzyCompare(m_strokeWidth, v))
        return;
    m_strokeWidth = v;
    emit strokeWidthChanged();
    update();
}

void StrokedArc::setSweep(qreal v) {
    if (qFuzzyCompare(m_sweep, v))
        return;
    m_sweep = v;
    emit sweepChanged();
    update();
}

void StrokedArc::paint(QPainter *painter) {
    const qreal radius = (std::min(width(), height()) - m_strokeWidth) / 2;
    // Nothing is drawn when the item is no larger than its stroke, or when the stroke is zero or
    // negative.
    if (radius <= 0 || m_strokeWidth <= 0)
        return;
    QPen pen(m_color, m_strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    const QRectF circle(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    painter->drawArc(circle, 90 * 16, -int(std::lround(m_sweep * 16)));
}

} // namespace voqa
