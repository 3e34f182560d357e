#include "platform/media/player_pipeline.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>
#include <utility>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

namespace voqa::media {

namespace {

// The decoders free their frames on threads of their own, after the player let go of its media; the C
// library keeps that memory in per-thread pools, and each player's decoders would add to it. It is handed
// back to the system on a later turn, once for all the players let go in the same burst, by a worker:
// walking every pool costs the UI thread about 20 ms in the middle of the page's transition.
// Under AddressSanitizer its own allocator replaces the C library's pools: there is nothing to give back.
void giveBackDecoderMemory() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    static bool pending = false;
    if (std::exchange(pending, true))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        QThreadPool::globalInstance()->start([] { malloc_trim(0); });
    });
#endif
}

} // namespace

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
    giveBackDecoderMemory();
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
