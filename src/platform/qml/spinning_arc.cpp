/*
 * Paints the spinner's arc for the current phase with QPainter, stroked with flat caps. Each
 * setter stores its value, notifies and asks for a repaint, but only on a change. startAt and
 * sweepAt are static functions of the phase alone, so the arc's geometry at any phase can be
 * computed without an item.
 */
#include "platform/qml/spinning_arc.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace voqa {

namespace {

// Sweeps in degrees: three quarters of the circle at the longest, a short stroke at the shortest.
constexpr qreal kLongest = 270;
constexpr qreal kShortest = 20;

} // namespace

SpinningArc::SpinningArc(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void SpinningArc::setColor(const QColor &v) {
    if (m_color == v)
        return;
    m_color = v;
    emit colorChanged();
    update();
}

void SpinningArc::setStrokeWidth(qreal v) {
    if (qFuzzyCompare(m_strokeWidth, v))
        return;
    m_strokeWidth = v;
    emit strokeWidthChanged();
    update();
}

void SpinningArc::setPhase(qreal v) {
    if (qFuzzyCompare(m_phase, v))
        return;
    m_phase = v;
    emit phaseChanged();
    update();
}

qreal SpinningArc::startAt(qreal phase) {
    // Only the fractional part of the phase counts, so 1.25 starts at 90 degrees and -0.25 wraps
    // to 0.75, which is 270.
    return 360 * (phase - std::floor(phase));
}

qreal SpinningArc::sweepAt(qreal phase) {
    static const QEasingCurve easing(QEasingCurve::InOutCubic);
    const qreal p = phase - std::floor(phase);
    // The first half shrinks from 270 to 20, the second grows back; at phase 0.25 the eased
    // progress of 0.5 is 0.5, giving 270 - 250 * 0.5 = 145.
    return p < 0.5 ? kLongest - (kLongest - kShortest) * easing.valueForProgress(2 * p)
                   : kShortest + (kLongest - kShortest) * easing.valueForProgress(2 * p - 1);
}

void SpinningArc::paint(QPainter *painter) {
    const qreal radius = (std::min(width(), height()) - m_strokeWidth) / 2;
    // The radius is zero or less when the item is no wider or taller than its stroke.
    if (radius <= 0 || m_strokeWidth <= 0)
        return;
    QPen pen(m_color, m_strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    const QRectF circle(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    // QPainter counts sixteenths of a degree, anticlockwise from three o'clock.
    const qreal start = 90 - startAt(m_phase);
    painter->drawArc(circle, int(std::lround(start * 16)), -int(std::lround(sweepAt(m_phase) * 16)));
}

} // namespace voqa
