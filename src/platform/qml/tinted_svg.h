#pragma once

#include <QColor>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace voqa {

class SvgPicture;

// A packaged SVG picture fitted to contain and centred in the item. With a colour set, the picture is
// drawn through it in source-in mode: every painted pixel takes the colour, keeping the picture's alpha.
// Without a colour the picture keeps its own colours. The implicit size is the picture's own size.
// A file is read once however many items show it, and the items of a window that show it alike (same
// file, colour and size) draw from one texture, so a list's icons are drawn together.
class TintedSvg : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)

public:
    explicit TintedSvg(QQuickItem *parent = nullptr);
    ~TintedSvg() override;

    QUrl source() const { return m_source; }
    QColor color() const { return m_color; }
    bool loaded() const;
    void setSource(const QUrl &v);
    void setColor(const QColor &v);
    void resetColor() { setColor(QColor()); }

    // Where the picture lands inside `area`: its view box scaled to fit, centred.
    static QRectF fittedRect(QSizeF picture, const QRectF &area);

signals:
    void sourceChanged();
    void colorChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QUrl m_source;
    QColor m_color;
    std::shared_ptr<SvgPicture> m_picture;
};

} // namespace voqa
