#include "voqa_components/common_widgets/video_player/cached_file.h"

#include "platform/cache/file_cache.h"

namespace voqa {

namespace {

// Takes the URL by value: the member may be disposed while the look-up is awaited.
QCoro::Task<std::optional<cache::FileInfo>> lookUpOrStartDownload(QString url) {
    cache::FileCache &cache = cache::FileCache::defaultInstance();
    auto found = co_await cache.lookup(url);
    // An empty address is never fetched.
    if (!found && !url.trimmed().isEmpty())
        cache.startDownload(url);
    co_return found;
}

} // namespace

QCoro::Task<std::optional<cache::FileInfo>> cachedFile(state::Ref &, const QString &url) {
    return lookUpOrStartDownload(url);
}

} // namespace voqa
