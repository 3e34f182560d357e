#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/cache/file_cache.h"
#include "platform/media/video_controller.h"
#include "platform/state/state.h"

namespace voqa {

// Exercise videos mix with the module's spoken cues and stop with the application.
inline constexpr media::VideoPlayerOptions kVideoPlayerOptions{.mixWithOthers = true,
                                                               .allowBackgroundPlayback = false};

// A controller shared by providers and views; releasing the last holder disposes it and deletes it on
// a later turn (never inside one of its own notifications).
std::shared_ptr<media::VideoController> shareController(std::unique_ptr<media::VideoController> controller);

class VideoPlayerService {
public:
    virtual ~VideoPlayerService() = default;
    // An uninitialised controller for url.
    virtual QCoro::Task<std::shared_ptr<media::VideoController>> getControllerForVideo(QString url) = 0;
};

// Plays the cached file of a URL when there is one; otherwise streams it and starts caching it.
class CachedVideoPlayerService : public VideoPlayerService {
public:
    explicit CachedVideoPlayerService(cache::FileCache &cacheManager,
                                      media::VideoPlayerOptions videoPlayerOptions = kVideoPlayerOptions);

    // Fails with voqa::Exception "Failed to load video" (the cause is dropped).
    QCoro::Task<std::shared_ptr<media::VideoController>> getControllerForVideo(QString url) override;

    QPointer<cache::FileCache> cacheManager;
    media::VideoPlayerOptions videoPlayerOptions;
};

std::shared_ptr<VideoPlayerService> videoPlayerRepository(state::Ref &ref);

inline const state::Provider<std::shared_ptr<VideoPlayerService>>
    videoPlayerRepositoryProvider("videoPlayerRepositoryProvider", state::Lifetime::KeepAlive,
                                  videoPlayerRepository);

} // namespace voqa
