#include "voqa_components/common_widgets/video_player/video_player_notifier.h"

#include "voqa_components/common_widgets/video_player/video_player_service.h"

namespace voqa {

QCoro::Task<std::shared_ptr<media::VideoController>> VideoPlayerNotifier::build() {
    const state::AliveToken alive = aliveToken();
    auto service = ref().read(videoPlayerRepositoryProvider);
    std::shared_ptr<media::VideoController> controller = co_await service->getControllerForVideo(url);
    if (!alive) {
        controller->dispose(); // the member went away meanwhile: nobody will ever show it
        co_return controller;
    }
    // Registered before opening, so a member that goes away while the video opens takes it along.
    ref().onDispose([controller] { controller->dispose(); });
    co_await controller->initialise();
    if (!alive)
        co_return controller;
    controller->setLooping(true);
    controller->setVolume(0);
    controller->play();
    co_return controller;
}

} // namespace voqa
