#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "platform/qml/box_plate.h"

namespace voqa {

// The soft shadow of a rounded box (a circle when the radius is half the side), drawn around the item's
// own rectangle, which should be the box's: fill the box with it and give it z -1 so it stays beneath.
// Blur and spread follow the usual box-shadow meaning (the blur radius maps to a Gaussian sigma of
// 0.57735 * blur + 0.5). A shadow with no offset, blur or spread lies exactly under its box and is not
// drawn at all, so the plain default shadow leaves no dark fringe at rounded corners.
// With a `fillColor` the item draws the box itself too, over its shadow: one small shared picture for
// every box of the same look and a plain inside, cheaper than a rounded Rectangle over a shadow.
class BoxShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shadowChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shadowChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shadowChanged)
    Q_PROPERTY(qreal spread READ spread WRITE setSpread NOTIFY shadowChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shadowChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY shadowChanged)
    Q_PROPERTY(bool drawn READ drawn NOTIFY shadowChanged)
    Q_PROPERTY(QRectF shadowRect READ shadowRect NOTIFY shadowChanged)

public:
    explicit BoxShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_look.color; }
    qreal offsetX() const { return m_look.offsetX; }
    qreal offsetY() const { return m_look.offsetY; }
    qreal blur() const { return m_look.blur; }
    qreal spread() const { return m_look.spread; }
    qreal radius() const { return m_look.radius; }
    QColor fillColor() const { return m_look.fill; }
    void setColor(const QColor &v);
    void setOffsetX(qreal v);
    void setOffsetY(qreal v);
    void setBlur(qreal v);
    void setSpread(qreal v);
    void setRadius(qreal v);
    void setFillColor(const QColor &v);

    // Whether a shadow is painted: a visible colour and some offset, blur or spread.
    bool drawn() const;
    // The area the shadow paints, in item coordinates (blur margin included); empty when not drawn.
    QRectF shadowRect() const;

signals:
    void shadowChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void changed();
    template <typename T> void assign(T &field, const T &v) {
        if (field == v)
            return;
        field = v;
        changed();
    }

    BoxLook m_look;
};

} // namespace voqa
