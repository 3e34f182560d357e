#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// The soft shadow of the texts in `source` (the Text items in it, itself included): their glyphs drawn in
// `color`, moved by the offset and blurred as a box shadow's blur is (a Gaussian of sigma
// 0.57735 * blur + 0.5). Drawn on the processor once a text, its place or its look changes, into a
// picture the item shows; place it beneath the texts, in the same place as `source`. Texts are laid out
// as plain text with the options Text has (alignment, wrapping, eliding, line count and height, padding).
// The picture is at most 4096 device pixels a side: a longer text's shadow stops there.
class TextShadow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY lookChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY lookChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY lookChanged)

public:
    explicit TextShadow(QQuickItem *parent = nullptr);

    QQuickItem *source() const { return m_source; }
    QColor color() const { return m_color; }
    qreal offsetX() const { return m_offsetX; }
    qreal offsetY() const { return m_offsetY; }
    qreal blur() const { return m_blur; }
    void setSource(QQuickItem *v);
    void setColor(const QColor &v);
    void setOffsetX(qreal v);
    void setOffsetY(qreal v);
    void setBlur(qreal v);

    // The shadow's picture (at the window's pixel ratio) and where it lies in the item; null without text.
    QImage picture() const { return m_picture; }
    QRectF pictureRect() const { return m_pictureRect; }

signals:
    void sourceChanged();
    void lookChanged();

protected:
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private slots:
    void redraw();

private:
    template <typename T> void assign(T &field, const T &v) {
        if (field == v)
            return;
        field = v;
        emit lookChanged();
        redraw();
    }
    // Follows the changes of every item from `source` down to its texts.
    void watch(QQuickItem *item);

    QPointer<QQuickItem> m_source;
    QColor m_color = QColor(0, 0, 0, 0);
    qreal m_offsetX = 0;
    qreal m_offsetY = 0;
    qreal m_blur = 0;
    QList<QMetaObject::Connection> m_watching;
    QImage m_picture;
    QRectF m_pictureRect;
    bool m_pictureChanged = false;
};

} // namespace voqa
