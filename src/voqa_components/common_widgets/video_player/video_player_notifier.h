#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

#include "platform/media/video_controller.h"
#include "platform/state/state.h"

namespace voqa {

// A ready video for a URL: initialised, looping, silent and playing. The controller is disposed with its
// member (also when the member goes away while the video is still being opened).
class VideoPlayerNotifier : public state::AsyncNotifier<std::shared_ptr<media::VideoController>> {
public:
    explicit VideoPlayerNotifier(QString url) : url(std::move(url)) {}
    QCoro::Task<std::shared_ptr<media::VideoController>> build() override;

    const QString url;
};

inline const state::NotifierProviderFamily<VideoPlayerNotifier, QString>
    videoPlayerNotifierProvider("videoPlayerNotifierProvider", state::Lifetime::AutoDispose);

} // namespace voqa
