#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// An arc of a circle, stroked: it starts at the top and runs clockwise for `sweep` degrees. The stroke
// fits in the item: it is centred on the circle inscribed in the item shrunk by half the stroke on every
// side. It is painted again only when its size, colour, stroke or sweep change, so an arc that turns by
// its item's rotation (an animator on the render thread) costs the UI thread nothing a frame.
class StrokedArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(qreal sweep READ sweep WRITE setSweep NOTIFY sweepChanged)

public:
    explicit StrokedArc(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    qreal strokeWidth() const { return m_strokeWidth; }
    qreal sweep() const { return m_sweep; }
    void setColor(const QColor &v);
    void setStrokeWidth(qreal v);
    void setSweep(qreal v);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void strokeWidthChanged();
    void sweepChanged();

private:
    QColor m_color = Qt::black;
    qreal m_strokeWidth = 4;
    qreal m_sweep = 270;
};

} // namespace voqa
