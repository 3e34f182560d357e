#include "voqa_components/common_widgets/video_player/video_player_service.h"

#include "provider_client/plain_exception.h"
#include "voqa_components/common_widgets/video_player/cached_video_controller.h"

namespace voqa {

std::shared_ptr<media::VideoController> shareController(std::unique_ptr<media::VideoController> controller) {
    return std::shared_ptr<media::VideoController>(controller.release(), [](media::VideoController *c) {
        c->dispose();
        c->deleteLater();
    });
}

CachedVideoPlayerService::CachedVideoPlayerService(cache::FileCache &cacheManager,
                                                   media::VideoPlayerOptions videoPlayerOptions)
    : cacheManager(&cacheManager), videoPlayerOptions(videoPlayerOptions) {}

QCoro::Task<std::shared_ptr<media::VideoController>>
CachedVideoPlayerService::getControllerForVideo(QString url) {
    const auto options = videoPlayerOptions;
    std::optional<cache::FileInfo> cached;
    try {
        if (url.trimmed().isEmpty() || !cacheManager)
            throw Exception("no video");
        QPointer<cache::FileCache> cache = cacheManager;
        cached = co_await cache->lookup(url);
        if (!cached) {
            if (!cache)
                throw Exception("no cache");
            cache->startDownload(url);
        }
    } catch (...) {
        throw Exception("Failed to load video");
    }
    co_return shareController(
        cacheManager ? cachedVideoController(*cacheManager, cached ? cached->file : QString(), url, options)
                     : media::VideoController::network(url, options));
}

std::shared_ptr<VideoPlayerService> videoPlayerRepository(state::Ref &) {
    return std::make_shared<CachedVideoPlayerService>(cache::FileCache::defaultInstance(),
                                                      kVideoPlayerOptions);
}

} // namespace voqa
