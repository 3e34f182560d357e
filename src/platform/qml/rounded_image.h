#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// A packaged picture filling the item (cropped to keep its aspect), clipped to rounded corners with
// anti-aliasing. Painted directly, so a rounded picture needs no graphical-effects layer.
class RoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Image.Null (0) without a source, Image.Ready (1) once read, Image.Error (3) when it cannot be read.
    Q_PROPERTY(int status READ status NOTIFY sourceChanged)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    qreal radius() const { return m_radius; }
    int status() const;
    void setSource(const QUrl &v);
    void setRadius(qreal v);

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void radiusChanged();

private:
    QUrl m_source;
    qreal m_radius = 0;
    QImage m_image;
};

} // namespace voqa
