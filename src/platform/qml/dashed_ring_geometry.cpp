#include "platform/qml/dashed_ring_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voqa {

void DashedRingGeometry::set(qreal &field, qreal v) {
    if (field == v)
        return;
    field = v;
    emit inputChanged();
}

void DashedRingGeometry::setDashCount(int v) {
    if (v == m_dashCount)
        return;
    m_dashCount = v;
    emit inputChanged();
}

qreal DashedRingGeometry::fraction() const {
    if (!(m_maxProgress > 0) || std::isnan(m_progress))
        return 0;
    return std::clamp(m_progress / m_maxProgress, 0.0, 1.0);
}

qreal DashedRingGeometry::radius() const {
    return std::max<qreal>(0, (std::min(m_width, m_height) - m_strokeWidth) / 2);
}

QList<QPointF> DashedRingGeometry::backgroundArcs() const {
    const qreal sweep = std::clamp<qreal>(m_sweepAngle, 0, 360);
    if (sweep <= 0)
        return {};
    if (m_dashCount <= 0)
        return {QPointF(m_startAngle, sweep)};
    const qreal gap = std::max<qreal>(0, m_gapAngle);
    const bool full = sweep >= 360;
    const qreal slot = full ? sweep / m_dashCount : (sweep + gap) / m_dashCount;
    const qreal dash = slot - gap;
    if (dash <= 0)
        return {};
    QList<QPointF> arcs;
    arcs.reserve(m_dashCount);
    for (int i = 0; i < m_dashCount; ++i)
        arcs.append(QPointF(m_startAngle + i * slot, dash));
    return arcs;
}

QList<QPointF> DashedRingGeometry::foregroundArcs() const {
    const qreal sweep = std::clamp<qreal>(m_sweepAngle, 0, 360);
    const qreal end = m_startAngle + sweep * fraction();
    QList<QPointF> arcs;
    for (const QPointF &arc : backgroundArcs()) {
        if (arc.x() >= end)
            break;
        arcs.append(QPointF(arc.x(), std::min(arc.y(), end - arc.x())));
    }
    return arcs;
}

QPolygonF DashedRingGeometry::arcPolyline(qreal start, qreal sweep) const {
    const qreal r = radius();
    const QPointF centre(m_width / 2, m_height / 2);
    const int segments = std::max(1, int(std::ceil(std::abs(sweep) / 2.0)));
    QPolygonF line;
    line.reserve(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        const qreal a = (start + sweep * i / segments) * std::numbers::pi / 180.0;
        line.append(centre + QPointF(r * std::sin(a), -r * std::cos(a)));
    }
    return line;
}

QVariant DashedRingGeometry::toPaths(const QList<QPointF> &arcs) const {
    QVariantList paths;
    for (const QPointF &arc : arcs) {
        QVariantList points;
        for (const QPointF &p : arcPolyline(arc.x(), arc.y()))
            points.append(p);
        paths.append(QVariant(points));
    }
    return paths;
}

} // namespace voqa
