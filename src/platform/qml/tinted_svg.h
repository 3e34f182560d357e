#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QSvgRenderer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// A packaged SVG picture fitted to contain and centred in the item. With a colour set, the picture is
// drawn through it in source-in mode: every painted pixel takes the colour, keeping the picture's alpha.
// Without a colour the picture keeps its own colours. The implicit size is the picture's own size.
class TintedSvg : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit TintedSvg(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    QColor color() const { return m_color; }
    bool loaded() const { return m_renderer.isValid(); }
    void setSource(const QUrl &v);
    void setColor(const QColor &v);
    void resetColor() { setColor(QColor()); }

    void paint(QPainter *painter) override;

    // Where the picture lands inside `area`: its view box scaled to fit, centred.
    static QRectF fittedRect(QSizeF picture, const QRectF &area);

signals:
    void sourceChanged();
    void colorChanged();

private:
    QUrl m_source;
    QColor m_color;
    QSvgRenderer m_renderer;
};

} // namespace voqa
