#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickWindow>
#include <QSGTexture>
#include <functional>
#include <memory>

namespace voqa {

// One texture for every item of a window that draws the same picture (the cards of a list casting the
// same shadow, a list's icons), so the picture is rasterized and uploaded once, not once per item.
// `key` names the picture within the window; `render` is called only when no live texture has it.
// Textures live while a node holds them; call from the scene graph's render thread (updatePaintNode).
std::shared_ptr<QSGTexture> sharedTexture(QQuickWindow *window, const QByteArray &key,
                                          QQuickWindow::CreateTextureOptions options,
                                          const std::function<QImage()> &render);

} // namespace voqa
