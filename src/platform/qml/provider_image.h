#pragma once

#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/qml/picture_placement.h"

class QQuickImageResponse;

namespace voqa {

// A picture from one of the engine's asynchronous image providers ("image://<id>/<picture>"), placed in
// the item by its fill mode as Image places it and cut to the item's rounded corners (`radius`, with
// anti-aliasing). The rounding is drawn into the picture's own texture, so a rounded picture needs no
// layer or effect. As with Image: the provider is asked for sourceSize in device pixels; status is
// Image.Null, Loading, Ready or Error; the implicit size is the picture's in units. Pictures shown
// recently are kept for a while, so an item made again for one (a list's delegate scrolled back into
// view) shows it at once, as Image does from its cache.
class ProviderImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // The size in units the provider is asked for (an invalid size: the picture's own).
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize NOTIFY sourceSizeChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal paintedWidth READ paintedWidth NOTIFY paintedGeometryChanged)
    Q_PROPERTY(qreal paintedHeight READ paintedHeight NOTIFY paintedGeometryChanged)

public:
    // Image's fill modes, and ShrinkToFit: fitted but never larger than the picture.
    enum FillMode {
        Stretch = int(PictureFit::Stretch),
        PreserveAspectFit = int(PictureFit::PreserveAspectFit),
        PreserveAspectCrop = int(PictureFit::PreserveAspectCrop),
        Pad = int(PictureFit::Pad),
        ShrinkToFit = int(PictureFit::ShrinkToFit),
    };
    Q_ENUM(FillMode)
    enum Status { Null = 0, Ready = 1, Loading = 2, Error = 3 };

    explicit ProviderImage(QQuickItem *parent = nullptr);
    ~ProviderImage() override;

    QUrl source() const { return m_source; }
    QSize sourceSize() const { return m_sourceSize; }
    FillMode fillMode() const { return m_fillMode; }
    qreal radius() const { return m_radius; }
    int status() const { return m_status; }
    qreal paintedWidth() const { return m_painted.width(); }
    qreal paintedHeight() const { return m_painted.height(); }
    void setSource(const QUrl &v);
    void setSourceSize(const QSize &v);
    void setFillMode(FillMode v);
    void setRadius(qreal v);

signals:
    void sourceChanged();
    void sourceSizeChanged();
    void fillModeChanged();
    void radiusChanged();
    void statusChanged();
    void paintedGeometryChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct ResponseDeleter {
        void operator()(QQuickImageResponse *response) const;
    };

    void load();
    void finish(quint64 ticket, qreal dpr);
    void show(const QImage &picture, qreal dpr, Status status);
    PicturePlacement placement() const;
    void updatePainted();

    QUrl m_source;
    QSize m_sourceSize;
    FillMode m_fillMode = Stretch;
    qreal m_radius = 0;
    Status m_status = Null;
    QSizeF m_painted;
    QImage m_picture;
    qreal m_pictureDpr = 1; // the picture's pixels to a unit
    // What the current request asked for, which names its picture among those kept.
    QString m_key;
    std::unique_ptr<QQuickImageResponse, ResponseDeleter> m_response;
    // Tells the answer to the current request from a late one to a request given up.
    quint64 m_ticket = 0;
};

} // namespace voqa
