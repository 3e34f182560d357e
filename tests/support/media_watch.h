#pragma once

// What a media player did with media that was loading: whether it was set going then, and how it let go.

#include "event_loop_checker.h"

#include <QMediaPlayer>
#include <QObject>
#include <QPointer>

namespace voqa::test {

// Watches a player from its construction on, with the event loop of this thread.
class MediaWatch {
public:
    explicit MediaWatch(const QMediaPlayer &media) : m_media(&media), m_lastStatus(media.mediaStatus()) {
        QObject::connect(&media, &QMediaPlayer::playbackStateChanged, &m_context,
                         [this](QMediaPlayer::PlaybackState state) {
                             if (state != QMediaPlayer::StoppedState &&
                                 m_media->mediaStatus() == QMediaPlayer::LoadingMedia)
                                 ++m_setGoingWhileLoading;
                         });
        QObject::connect(&media, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (m_letGo)
                                 return;
                             if (status != QMediaPlayer::NoMedia) {
                                 m_lastStatus = status;
                                 return;
                             }
                             m_letGo = true;
                             m_turnedFirst = m_loop.turned();
                         });
    }

    // Times it was asked to play or pause while its media loaded: stopping it then waits for the load.
    int setGoingWhileLoading() const { return m_setGoingWhileLoading; }
    // It let go of its media (the first time).
    bool letGo() const { return m_letGo; }
    // The last status of the media it let go of.
    QMediaPlayer::MediaStatus statusWhenLetGo() const { return m_lastStatus; }
    // The loop had turned since the watch began when it let go: not on the caller's own turn.
    bool loopTurnedFirst() const { return m_turnedFirst; }
    bool destroyed() const { return m_media.isNull(); }

private:
    QPointer<const QMediaPlayer> m_media;
    QObject m_context;
    EventLoopChecker m_loop;
    QMediaPlayer::MediaStatus m_lastStatus;
    int m_setGoingWhileLoading = 0;
    bool m_letGo = false;
    bool m_turnedFirst = false;
};

} // namespace voqa::test
