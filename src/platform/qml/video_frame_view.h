#pragma once

#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

namespace voqa {

// Shows the frames given to its video sink, stretched over the item. In place of the toolkit's
// VideoOutput: that one hands its sink the window's graphics context when it enters a window, and the
// media stack then makes a context of its own while the UI thread waits (80-106 ms a page on a software
// rasteriser), for frames that arrive in the processor's memory anyway. Here a frame becomes a texture on
// the render thread after the scene has been synchronised (a view's first frame during it), so the UI
// thread never waits for it.
class VideoFrameView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT)

public:
    explicit VideoFrameView(QQuickItem *parent = nullptr);

    QVideoSink *videoSink() { return &m_sink; }
    // The frame shown next (invalid: nothing is drawn).
    QVideoFrame frame() const { return m_frame; }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QVideoSink m_sink;
    QVideoFrame m_frame;
    bool m_frameChanged = false;
};

// Named for the QML tooling, which sees the view's sink through the property; QML never makes one.
struct VideoSinkForeign {
    Q_GADGET
    QML_FOREIGN(QVideoSink)
    QML_ANONYMOUS
};

} // namespace voqa
