#include "platform/qml/video_frame_view.h"

#include "platform/media/video_frame_image.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <memory>

namespace voqa {

namespace {

// Holds the latest frame and makes it a texture in preprocess(), once the scene is synchronised: the
// render thread's time, not the UI thread's. The first frame of a node is made during the synchronisation,
// so the image node is in the tree from the start.
class VideoFrameNode : public QSGNode {
public:
    VideoFrameNode(QQuickWindow *window, const QVideoFrame &first) : m_window(window) {
        setFlag(UsePreprocess);
        m_image = window->createImageNode();
        m_image->setOwnsTexture(false);
        m_image->setFiltering(QSGTexture::Linear);
        m_pending = first;
        preprocess();
        appendChildNode(m_image);
    }

    void setFrame(const QVideoFrame &frame) { m_pending = frame; }
    void setRect(const QRectF &rect) { m_image->setRect(rect); }

    void preprocess() override {
        if (!m_pending.isValid())
            return;
        QImage picture = media::videoFrameImage(std::exchange(m_pending, QVideoFrame()));
        if (picture.isNull() && !m_texture) {
            picture = QImage(1, 1, QImage::Format_RGB32);
            picture.fill(Qt::black);
        }
        if (picture.isNull())
            return;
        std::unique_ptr<QSGTexture> texture(m_window->createTextureFromImage(picture));
        m_image->setTexture(texture.get());
        m_image->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
        // The old texture goes once the image node refers to the new one.
        m_texture = std::move(texture);
    }

private:
    QQuickWindow *m_window;
    QVideoFrame m_pending;
    QSGImageNode *m_image; // a child: deleted with this node
    std::unique_ptr<QSGTexture> m_texture;
};

} // namespace

VideoFrameView::VideoFrameView(QQuickItem *parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        m_frame = frame;
        m_frameChanged = true;
        update();
    });
}

QSGNode *VideoFrameView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *) {
    if (!m_frame.isValid() || width() <= 0 || height() <= 0) {
        delete old;
        m_frameChanged = true; // a node made later starts from the frame then current
        return nullptr;
    }
    auto *node = static_cast<VideoFrameNode *>(old);
    if (!node)
        node = new VideoFrameNode(window(), m_frame);
    else if (m_frameChanged)
        node->setFrame(m_frame);
    m_frameChanged = false;
    node->setRect(boundingRect());
    return node;
}

} // namespace voqa
