#include "platform/qml/tinted_svg.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

namespace voqa {

namespace {

QString localPath(const QUrl &url) {
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    // Bare resource paths (":/x") and relative file names pass through.
    return url.toString();
}

} // namespace

TintedSvg::TintedSvg(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void TintedSvg::setSource(const QUrl &v) {
    if (v == m_source)
        return;
    m_source = v;
    if (v.isEmpty())
        m_renderer.load(QByteArray());
    else
        m_renderer.load(localPath(v));
    const QSize own = m_renderer.isValid() ? m_renderer.defaultSize() : QSize();
    setImplicitSize(own.width(), own.height());
    emit sourceChanged();
    update();
}

void TintedSvg::setColor(const QColor &v) {
    if (v == m_color)
        return;
    m_color = v;
    emit colorChanged();
    update();
}

QRectF TintedSvg::fittedRect(QSizeF picture, const QRectF &area) {
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const QSizeF fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.x() + (area.width() - fitted.width()) / 2,
                  area.y() + (area.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

void TintedSvg::paint(QPainter *painter) {
    if (!m_renderer.isValid())
        return;
    const QRectF target = fittedRect(m_renderer.viewBoxF().size(), QRectF(0, 0, width(), height()));
    if (target.isEmpty())
        return;
    if (!m_color.isValid()) {
        m_renderer.render(painter, target);
        return;
    }
    // Tint on a layer of its own so source-in only touches the picture, not what lies beneath.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage layer(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        m_renderer.render(&p, target);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(0, 0, width(), height()), m_color);
    }
    painter->drawImage(QPointF(0, 0), layer);
}

} // namespace voqa
