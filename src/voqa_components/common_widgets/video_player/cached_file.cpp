#include "voqa_components/common_widgets/video_player/cached_file.h"

#include "platform/cache/file_cache.h"

#include <QPointer>

namespace voqa {

namespace {

// Once the download a look-up started is in, the look-up is made again, so that whoever watches it from
// then on plays the cached file instead of fetching the address once more.
void refreshWhenCached(state::Ref &ref, QPointer<cache::FileCache> cache, QString url) {
    [](state::Ref *ref, state::AliveToken alive, QPointer<cache::FileCache> cache,
       QString url) -> QCoro::Task<> {
        try {
            co_await cache->getSingleFile(url); // joins the download, fetches nothing more
        } catch (const std::exception &) {
            co_return; // the next look-up misses and starts again
        }
        if (alive)
            ref->invalidateSelf();
    }(&ref, ref.aliveToken(), std::move(cache), std::move(url));
}

} // namespace

QCoro::Task<std::optional<cache::FileInfo>> cachedFile(state::Ref &ref, const QString &url) {
    // Copied: the member may be disposed while the look-up is awaited.
    const QString address = url;
    const state::AliveToken alive = ref.aliveToken();
    QPointer<cache::FileCache> cache = &cache::FileCache::defaultInstance();
    auto found = co_await cache->lookup(address);
    // An empty address is never fetched.
    if (found || address.trimmed().isEmpty() || !cache)
        co_return found;
    if (cache->isDownloading(address)) {
        // Another look-up's download is under way: this one waits for it rather than fetching again.
        try {
            co_return co_await cache->getSingleFile(address);
        } catch (const std::exception &) {
            co_return std::nullopt;
        }
    }
    cache->startDownload(address);
    if (alive)
        refreshWhenCached(ref, cache, address);
    co_return std::nullopt;
}

} // namespace voqa
