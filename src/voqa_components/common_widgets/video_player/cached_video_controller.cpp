#include "voqa_components/common_widgets/video_player/cached_video_controller.h"

#include <QPointer>

namespace voqa {

namespace {

void followCacheCopy(media::VideoController &controller, cache::FileCache &cache, const QString &url) {
    controller.expectLocalCopy();
    [](QPointer<media::VideoController> controller, QPointer<cache::FileCache> cache,
       QString url) -> QCoro::Task<> {
        QString path;
        try {
            if (cache)
                path = (co_await cache->getSingleFile(url)).file;
        } catch (const std::exception &) {
            // No copy: loops fetch the address as before.
        }
        if (controller)
            controller->useLocalCopy(path);
    }(&controller, &cache, url);
}

} // namespace

std::unique_ptr<media::VideoController> cachedVideoController(cache::FileCache &cache,
                                                              const QString &localFile, const QString &url,
                                                              media::VideoPlayerOptions options) {
    if (!localFile.isEmpty())
        return media::VideoController::file(localFile, options);
    auto controller = media::VideoController::network(url, options);
    if (!url.trimmed().isEmpty())
        followCacheCopy(*controller, cache, url);
    return controller;
}

} // namespace voqa
