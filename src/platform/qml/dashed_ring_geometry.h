#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// Geometry of DashedRing. Angles are degrees, 0 at the top, growing clockwise. The sweep is cut into
// `dashCount` dashes separated by `gapAngle` (no dashes: one solid arc); a full circle keeps a gap between
// its last and first dash, a partial sweep starts and ends on a dash. The foreground is the part of the
// dashes that lies within progress / maxProgress of the sweep. Arcs are points (start, sweep); paths are
// polylines on the ring's centre line, radius (min(width, height) - strokeWidth) / 2.
class DashedRingGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY inputChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY inputChanged)
    Q_PROPERTY(qreal startAngle READ startAngle WRITE setStartAngle NOTIFY inputChanged)
    Q_PROPERTY(qreal sweepAngle READ sweepAngle WRITE setSweepAngle NOTIFY inputChanged)
    Q_PROPERTY(int dashCount READ dashCount WRITE setDashCount NOTIFY inputChanged)
    Q_PROPERTY(qreal gapAngle READ gapAngle WRITE setGapAngle NOTIFY inputChanged)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY inputChanged)
    Q_PROPERTY(qreal maxProgress READ maxProgress WRITE setMaxProgress NOTIFY inputChanged)
    Q_PROPERTY(qreal fraction READ fraction NOTIFY inputChanged)
    Q_PROPERTY(qreal radius READ radius NOTIFY inputChanged)
    Q_PROPERTY(QList<QPointF> backgroundArcs READ backgroundArcs NOTIFY inputChanged)
    Q_PROPERTY(QList<QPointF> foregroundArcs READ foregroundArcs NOTIFY inputChanged)
    Q_PROPERTY(QVariant backgroundPaths READ backgroundPaths NOTIFY inputChanged)
    Q_PROPERTY(QVariant foregroundPaths READ foregroundPaths NOTIFY inputChanged)

public:
    explicit DashedRingGeometry(QObject *parent = nullptr) : QObject(parent) {}

    qreal width() const { return m_width; }
    qreal height() const { return m_height; }
    qreal strokeWidth() const { return m_strokeWidth; }
    qreal startAngle() const { return m_startAngle; }
    qreal sweepAngle() const { return m_sweepAngle; }
    int dashCount() const { return m_dashCount; }
    qreal gapAngle() const { return m_gapAngle; }
    qreal progress() const { return m_progress; }
    qreal maxProgress() const { return m_maxProgress; }
    void setWidth(qreal v) { set(m_width, v); }
    void setHeight(qreal v) { set(m_height, v); }
    void setStrokeWidth(qreal v) { set(m_strokeWidth, v); }
    void setStartAngle(qreal v) { set(m_startAngle, v); }
    void setSweepAngle(qreal v) { set(m_sweepAngle, v); }
    void setDashCount(int v);
    void setGapAngle(qreal v) { set(m_gapAngle, v); }
    void setProgress(qreal v) { set(m_progress, v); }
    void setMaxProgress(qreal v) { set(m_maxProgress, v); }

    // progress / maxProgress within 0..1; 0 when maxProgress is not above 0.
    qreal fraction() const;
    qreal radius() const;
    QList<QPointF> backgroundArcs() const;
    QList<QPointF> foregroundArcs() const;
    QVariant backgroundPaths() const { return toPaths(backgroundArcs()); }
    QVariant foregroundPaths() const { return toPaths(foregroundArcs()); }

    // The polyline of one arc; a point at most every two degrees, both ends included.
    Q_INVOKABLE QPolygonF arcPolyline(qreal start, qreal sweep) const;

signals:
    void inputChanged();

private:
    void set(qreal &field, qreal v);
    QVariant toPaths(const QList<QPointF> &arcs) const;

    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_strokeWidth = 0;
    qreal m_startAngle = 0;
    qreal m_sweepAngle = 360;
    int m_dashCount = 0;
    qreal m_gapAngle = 0;
    qreal m_progress = 0;
    qreal m_maxProgress = 100;
};

} // namespace voqa
