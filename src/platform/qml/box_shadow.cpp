#include "platform/qml/box_shadow.h"

#include "platform/qml/shared_texture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGSimpleRectNode>
#include <QSGTexture>
#include <algorithm>
#include <memory>
#include <vector>

namespace voqa {

namespace {

// What a BoxShadow draws: the pieces of its plate, all from one texture, and the plain inside of its box.
class PlateNode : public QSGNode {
public:
    std::shared_ptr<QSGTexture> texture;
    qint64 imageKey = 0;
    std::vector<QSGImageNode *> pieces;
    std::vector<QSGSimpleRectNode *> solids;
};

} // namespace

BoxShadow::BoxShadow(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void BoxShadow::changed() {
    emit shadowChanged();
    update();
}

void BoxShadow::setColor(const QColor &v) {
    assign(m_look.color, v);
}

void BoxShadow::setOffsetX(qreal v) {
    assign(m_look.offsetX, v);
}

void BoxShadow::setOffsetY(qreal v) {
    assign(m_look.offsetY, v);
}

void BoxShadow::setBlur(qreal v) {
    assign(m_look.blur, std::max<qreal>(0, v));
}

void BoxShadow::setSpread(qreal v) {
    assign(m_look.spread, v);
}

void BoxShadow::setRadius(qreal v) {
    assign(m_look.radius, v);
}

void BoxShadow::setFillColor(const QColor &v) {
    assign(m_look.fill, v);
}

bool BoxShadow::drawn() const {
    return width() > 0 && height() > 0 && m_look.hasShadow();
}

QRectF BoxShadow::shadowRect() const {
    return drawn() ? m_look.shadowRect(size()) : QRectF();
}

void BoxShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        changed();
}

QSGNode *BoxShadow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    const PlateLayout layout = plateLayout(size(), m_look);
    QQuickWindow *win = window();
    if (!win || (layout.pieces.empty() && layout.solid.empty())) {
        delete old;
        return nullptr;
    }
    const qreal dpr = win->effectiveDevicePixelRatio();
    const QImage image = renderPlateShared(layout.plateBox, m_look, dpr);
    if (image.isNull()) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<PlateNode *>(old);
    // Pieces join a node only before it is drawn (the software renderer misplaces children added to a node
    // already in the scene), so a box cut into other pieces gets a fresh node.
    if (node && (node->pieces.size() != layout.pieces.size() || node->solids.size() != layout.solid.size())) {
        auto *fresh = new PlateNode;
        fresh->texture = std::move(node->texture);
        fresh->imageKey = node->imageKey;
        delete node;
        node = fresh;
    }
    if (!node)
        node = new PlateNode;
    // Boxes of one look share their plate whatever their size, so a resized box keeps its texture, and
    // the boxes of a window share one texture of it. The plate is small enough for the atlas, where the
    // boxes of a list are drawn together. A replaced texture lives until no piece refers to it.
    std::shared_ptr<QSGTexture> retired;
    if (!node->texture || node->imageKey != image.cacheKey()) {
        retired = std::move(node->texture);
        node->texture =
            sharedTexture(win, "plate/" + QByteArray::number(image.cacheKey()),
                          QQuickWindow::CreateTextureOptions(QQuickWindow::TextureCanUseAtlas |
                                                             QQuickWindow::TextureHasAlphaChannel),
                          [&image] { return image; });
        node->imageKey = image.cacheKey();
    }
    if (node->pieces.empty() && node->solids.empty()) {
        for (size_t i = 0; i < layout.pieces.size(); ++i) {
            QSGImageNode *piece = win->createImageNode();
            piece->setOwnsTexture(false);
            piece->setFiltering(QSGTexture::Linear);
            node->pieces.push_back(piece);
            node->appendChildNode(piece);
        }
        // Flat colour, unlike the window's rectangle nodes: an opaque inside is drawn without blending.
        for (size_t i = 0; i < layout.solid.size(); ++i) {
            node->solids.push_back(new QSGSimpleRectNode);
            node->appendChildNode(node->solids.back());
        }
    }
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const PlatePiece &p = layout.pieces[i];
        QSGImageNode *piece = node->pieces[i];
        piece->setTexture(node->texture.get());
        piece->setRect(p.target);
        piece->setSourceRect(QRectF(p.source.topLeft() * dpr, p.source.size() * dpr));
    }
    for (size_t i = 0; i < layout.solid.size(); ++i) {
        node->solids[i]->setRect(layout.solid[i]);
        node->solids[i]->setColor(m_look.fill);
    }
    return node;
}

} // namespace voqa
