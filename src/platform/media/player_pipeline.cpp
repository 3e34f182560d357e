#include "platform/media/player_pipeline.h"

#include <QTimer>
#include <utility>

#include "platform/system/freed_memory.h"

namespace voqa::media {

PlayerPipeline::PlayerPipeline() {
    m_media.setAudioOutput(&m_output);
}

bool PlayerPipeline::prerolling() const {
    return m_media.mediaStatus() == QMediaPlayer::LoadingMedia &&
           m_media.playbackState() == QMediaPlayer::PlayingState;
}

void PlayerPipeline::release() {
    if (m_released || std::exchange(m_releasing, true))
        return;
    if (!prerolling()) {
        releaseNow();
        return;
    }
    m_output.setMuted(true);
    connect(&m_media, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::LoadingMedia)
            releaseNow();
    });
    connect(&m_media, &QMediaPlayer::errorOccurred, this, &PlayerPipeline::releaseNow);
    QTimer::singleShot(kReleaseLimit, this, &PlayerPipeline::releaseNow);
}

void PlayerPipeline::releaseNow() {
    if (std::exchange(m_released, true))
        return;
    m_media.stop();
    m_media.setSource(QUrl());
    // Its decoders free their frames on threads of their own after it lets go of its media.
    system::giveBackFreedMemory();
    if (m_orphaned)
        deleteLater();
}

void PlayerPipeline::abandon(std::unique_ptr<PlayerPipeline> pipeline) {
    if (!pipeline)
        return;
    pipeline->release();
    if (pipeline->m_released)
        return; // destroyed here, its media let go
    pipeline->m_orphaned = true;
    static_cast<void>(pipeline.release()); // it deletes itself once released
}

} // namespace voqa::media
