#include "platform/media/player_pipeline.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/system/freed_memory.h"

namespace voqa::media {

namespace {

// Abandoned pipelines, until they are destroyed.
std::vector<PlayerPipeline *> &abandoned() {
    static std::vector<PlayerPipeline *> pipelines;
    return pipelines;
}

} // namespace

PlayerPipeline::PlayerPipeline(std::shared_ptr<CountdownClock> clock) : m_clock(std::move(clock)) {
    m_media.setAudioOutput(&m_output);
    // Never from inside the player's own reports: its other listeners hear of them first, in order.
    connect(&m_media, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadingMedia)
            return;
        if (m_releasing) {
            QMetaObject::invokeMethod(this, &PlayerPipeline::releaseNow, Qt::QueuedConnection);
            return;
        }
        if (status == QMediaPlayer::NoMedia || status == QMediaPlayer::InvalidMedia) {
            m_playWhenLoaded = false; // replaced or failed: the play asked for is void
            return;
        }
        if (m_playWhenLoaded)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_releasing && !isLoading() && std::exchange(m_playWhenLoaded, false))
                        m_media.play();
                },
                Qt::QueuedConnection);
    });
    connect(&m_media, &QMediaPlayer::errorOccurred, this, [this] {
        m_playWhenLoaded = false;
        if (m_releasing)
            QMetaObject::invokeMethod(this, &PlayerPipeline::releaseNow, Qt::QueuedConnection);
    });
}

PlayerPipeline::~PlayerPipeline() {
    // Never destroyed with a live decoder, also by an owner that did not let it go first.
    m_abandoned = false;
    releaseNow();
    auto &kept = abandoned();
    kept.erase(std::remove(kept.begin(), kept.end(), this), kept.end());
}

bool PlayerPipeline::hasLoaded() const {
    switch (m_media.mediaStatus()) {
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::InvalidMedia:
        return false;
    default:
        return true;
    }
}

void PlayerPipeline::play() {
    if (m_releasing)
        return;
    if (isLoading())
        m_playWhenLoaded = true;
    else if (hasLoaded())
        m_media.play(); // failed media is never set going: stopping it would wait for a load that never ends
}

void PlayerPipeline::pause() {
    m_playWhenLoaded = false;
    if (!m_releasing && hasLoaded())
        m_media.pause();
}

void PlayerPipeline::stop() {
    m_playWhenLoaded = false;
    if (!m_releasing)
        m_media.stop(); // never playing while it loads: nothing to wait for
}

void PlayerPipeline::release() {
    if (m_released || std::exchange(m_releasing, true))
        return;
    m_playWhenLoaded = false;
    if (!isLoading()) {
        releaseNow();
        return;
    }
    m_output.setMuted(true);
    m_limit = m_clock->createAlarm();
    m_limit->start(kReleaseLimit.count(), [this] { releaseNow(); });
}

void PlayerPipeline::releaseNow() {
    if (std::exchange(m_released, true))
        return;
    m_limit.reset();
    m_media.stop();
    m_media.setSource(QUrl());
    // Its decoders free their frames on threads of their own after it lets go of its media.
    system::giveBackFreedMemory();
    if (m_abandoned)
        deleteLater();
}

void PlayerPipeline::abandon(std::unique_ptr<PlayerPipeline> pipeline) {
    if (!pipeline)
        return;
    pipeline->release();
    if (pipeline->m_released)
        return; // destroyed here, its media let go
    pipeline->m_abandoned = true;
    static bool atExit = false;
    if (!std::exchange(atExit, true))
        qAddPostRoutine([] {
            atExit = false;
            releaseAbandoned();
        });
    abandoned().push_back(pipeline.release()); // it deletes itself once released
}

void PlayerPipeline::releaseAbandoned() {
    // Also those let go already whose deletion waits for a turn that may never come.
    const std::vector<PlayerPipeline *> kept = std::exchange(abandoned(), {});
    for (PlayerPipeline *pipeline : kept) {
        pipeline->m_abandoned = false;
        pipeline->releaseNow();
        delete pipeline;
    }
}

} // namespace voqa::media
