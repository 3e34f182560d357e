#include "platform/qml/shared_texture.h"

#include <map>
#include <mutex>
#include <utility>

namespace voqa {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::pair<QQuickWindow *, QByteArray>, std::weak_ptr<QSGTexture>> entries;
    // Expired entries are dropped when the map outgrows this, which then doubles the live count.
    std::size_t pruneAt = 64;
};

Registry &registry() {
    static Registry r;
    return r;
}

} // namespace

std::shared_ptr<QSGTexture> sharedTexture(QQuickWindow *window, const QByteArray &key,
                                          QQuickWindow::CreateTextureOptions options,
                                          const std::function<QImage()> &render) {
    if (!window)
        return {};
    Registry &r = registry();
    // Held while rendering too: windows with render threads of their own wait for each other here, and
    // a picture is never drawn twice for one window.
    const std::lock_guard lock(r.mutex);
    auto &slot = r.entries[{window, key + '/' + QByteArray::number(int(options))}];
    if (std::shared_ptr<QSGTexture> live = slot.lock())
        return live;
    const QImage image = render();
    if (image.isNull()) {
        slot.reset();
        return {};
    }
    std::shared_ptr<QSGTexture> texture(window->createTextureFromImage(image, options));
    slot = texture;
    if (r.entries.size() >= r.pruneAt) {
        std::erase_if(r.entries, [](const auto &entry) { return entry.second.expired(); });
        r.pruneAt = std::max<std::size_t>(64, 2 * r.entries.size());
    }
    return texture;
}

} // namespace voqa
