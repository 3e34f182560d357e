#pragma once

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGTexture>
#include <utility>

namespace voqa {

// What an item that draws one picture returns from updatePaintNode: one image node and the texture it
// shows, held as `Texture` (a unique_ptr for a texture of its own, a shared_ptr for one shared with other
// items). The image node is made with its holder, so it is in place before the holder is drawn.
template <typename Texture> class PictureNode : public QSGNode {
public:
    explicit PictureNode(QQuickWindow *window) : image(window->createImageNode()) {
        image->setOwnsTexture(false);
        image->setFiltering(QSGTexture::Linear);
        appendChildNode(image);
    }

    // Shows `next`; the texture it replaces goes only once the image node refers to the new one.
    void show(Texture next) {
        const Texture retired = std::exchange(m_texture, std::move(next));
        image->setTexture(m_texture.get());
    }
    QSGTexture *texture() const { return m_texture.get(); }

    QSGImageNode *const image;

private:
    Texture m_texture;
};

} // namespace voqa
