#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// The arc of an indeterminate circular progress indicator at one point of its turn: `phase` runs from 0
// to 1 once a turn. The arc turns a full circle over it while it shrinks from three quarters of the circle
// to a short stroke and grows back (ease in and out each way); at phase 0 it starts at the top and runs
// clockwise around three quarters. The stroke fits in the item: it is centred on the circle inscribed in
// the item shrunk by half the stroke on every side. Painted in one go, so a turning indicator costs the UI
// thread a property change a frame, not a new outline.
class SpinningArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(qreal phase READ phase WRITE setPhase NOTIFY phaseChanged)

public:
    explicit SpinningArc(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    qreal strokeWidth() const { return m_strokeWidth; }
    qreal phase() const { return m_phase; }
    void setColor(const QColor &v);
    void setStrokeWidth(qreal v);
    void setPhase(qreal v);

    // Degrees clockwise from the top where the arc starts, and how far it runs, at a phase.
    static qreal startAt(qreal phase);
    static qreal sweepAt(qreal phase);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void strokeWidthChanged();
    void phaseChanged();

private:
    QColor m_color = Qt::black;
    qreal m_strokeWidth = 4;
    qreal m_phase = 0;
};

} // namespace voqa
