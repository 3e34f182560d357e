#include "platform/media/video_controller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaMetaData>

#include "platform/system/app_lifecycle.h"
#include <algorithm>
#include <coroutine>
#include <utility>
#include <vector>

namespace voqa::media {

// The outcome of one opening, shared with the coroutines waiting for it so that they never touch a
// controller that is gone by the time they resume.
struct VideoController::Opening {
    bool done = false;
    QString error;
    std::vector<std::coroutine_handle<>> waiters;
};

class VideoController::OpeningAwaiter {
public:
    explicit OpeningAwaiter(std::shared_ptr<Opening> opening) : m_opening(std::move(opening)) {}
    bool await_ready() const noexcept { return m_opening->done; }
    void await_suspend(std::coroutine_handle<> handle) { m_opening->waiters.push_back(handle); }
    void await_resume() const {
        if (!m_opening->error.isEmpty())
            throw VideoError(m_opening->error.toStdString());
    }

private:
    std::shared_ptr<Opening> m_opening;
};

std::unique_ptr<VideoController> VideoController::file(const QString &path, VideoPlayerOptions options) {
    return std::make_unique<VideoController>(SourceKind::File, path, options);
}

std::unique_ptr<VideoController> VideoController::network(const QString &url, VideoPlayerOptions options) {
    return std::make_unique<VideoController>(SourceKind::Network, url, options);
}

VideoController::VideoController(SourceKind kind, QString location, VideoPlayerOptions options,
                                 QObject *parent)
    : QObject(parent), m_kind(kind), m_location(std::move(location)), m_options(options),
      m_player(std::make_unique<PlayerPipeline>()), m_media(m_player->media()), m_output(m_player->output()),
      m_sink(m_player->videoSink()) {
    if (!m_options.allowBackgroundPlayback) {
        connect(&system::AppLifecycle::instance(), &system::AppLifecycle::stateChanged, this,
                [this](system::AppLifecycle::State state) {
                    if (state == system::AppLifecycle::State::paused)
                        onLifecycle(true);
                    else if (state == system::AppLifecycle::State::resumed)
                        onLifecycle(false);
                });
    }
    m_media.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &VideoController::onFrame);
    connect(&m_media, &QMediaPlayer::mediaStatusChanged, this, &VideoController::onStatus);
    connect(&m_media, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &message) { onError(message); });
    connect(&m_media, &QMediaPlayer::positionChanged, this, [this] {
        emit positionChanged();
        emit changed();
    });
    connect(&m_media, &QMediaPlayer::durationChanged, this, [this] {
        emit durationChanged();
        emit changed();
    });
    connect(&m_output, &QAudioOutput::volumeChanged, this, [this] {
        emit volumeChanged();
        emit changed();
    });
}

VideoController::~VideoController() {
    blockSignals(true); // nothing is reported by a controller that is going away
    dispose();
    PlayerPipeline::abandon(std::move(m_player));
}

QCoro::Task<> VideoController::initialise() {
    if (m_disposed)
        throw VideoError("The video player was disposed");
    if (m_initialised)
        co_return;
    if (!m_opening) {
        if (m_location.trimmed().isEmpty())
            throw VideoError("No video address was given");
        QUrl url;
        if (m_kind == SourceKind::File) {
            if (!QFileInfo(m_location).isFile())
                throw VideoError("There is no video file at " + m_location.toStdString());
            url = QUrl::fromLocalFile(QFileInfo(m_location).absoluteFilePath());
        } else {
            url = QUrl(m_location, QUrl::StrictMode);
            if (!url.isValid() || url.scheme().isEmpty() || url.isRelative())
                throw VideoError("Not a video address: " + m_location.toStdString());
        }
        m_error.clear();
        m_opening = std::make_shared<Opening>();
        // The alarm is ours and goes with us.
        m_openAlarm = m_clock->createAlarm();
        m_openAlarm->start(m_openTimeout.count(), [this] {
            if (!m_opening || m_opening->done)
                return;
            // Ends the transfer as well, so a dead server holds nothing open.
            m_media.setSource(QUrl());
            onError(QStringLiteral("The video did not open within %1 ms").arg(m_openTimeout.count()));
        });
        m_url = url;
        m_media.setSource(url);
        applyPlayState();
    }
    co_await OpeningAwaiter(m_opening);
}

void VideoController::onStatus(QMediaPlayer::MediaStatus status) {
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        if (std::exchange(m_restarting, false)) {
            beginPlayback();
        } else if (!m_loaded) {
            m_loaded = true;
            if (m_size.isEmpty()) {
                const QSize resolution = m_media.metaData().value(QMediaMetaData::Resolution).toSize();
                if (resolution.isValid() && !resolution.isEmpty()) {
                    m_size = resolution;
                    emit sizeChanged();
                }
            }
            if (m_pendingSeekMs) {
                m_media.setPosition(*m_pendingSeekMs);
                m_pendingSeekMs.reset();
            }
            beginPlayback();
            maybeFinishOpening();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        if (m_looping && m_playRequested && m_kind == SourceKind::Network) {
            restartFromTheTop();
        } else if (!m_looping && m_playRequested) {
            m_playRequested = false;
            emit playingChanged();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        onError(m_media.errorString().isEmpty() ? QStringLiteral("The video cannot be played")
                                                : m_media.errorString());
        break;
    default:
        break;
    }
    emit changed();
}

void VideoController::onError(const QString &message) {
    if (m_disposed)
        return;
    const QString text = message.isEmpty() ? QStringLiteral("The video cannot be played") : message;
    if (m_error.isEmpty()) {
        m_error = text;
        emit errorChanged();
        emit changed();
    }
    endHold();
    m_restarting = false;
    if (m_opening && !m_opening->done) {
        m_player->stop();
        finishOpening(m_error);
    }
}

void VideoController::onFrame(const QVideoFrame &frame) {
    if (m_disposed || !frame.isValid() || m_hold == Hold::Held) // frames under way when it paused
        return;
    if (m_hold == Hold::WaitingForFrame) {
        m_hold = Hold::Held;
        // Not while the media stack waits for this frame to be taken: pausing there fails the stream.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_hold == Hold::Held)
                    m_player->pause();
            },
            Qt::QueuedConnection);
    }
    m_lastFrame = frame;
    if (frame.size() != m_size) {
        m_size = frame.size();
        emit sizeChanged();
    }
    m_sinks.removeAll(nullptr);
    for (const auto &sink : std::as_const(m_sinks))
        sink->setVideoFrame(frame);
    emit frameShown(frame.startTime());
    maybeFinishOpening();
}

// Media with neither picture nor sound (an error page a server sent for it) is not ready: its error follows.
void VideoController::maybeFinishOpening() {
    if (!m_media.hasVideo() && !m_media.hasAudio())
        return;
    if (m_opening && !m_opening->done && m_loaded && (m_lastFrame.isValid() || !m_media.hasVideo()))
        finishOpening({});
}

void VideoController::finishOpening(QString error) {
    if (m_openAlarm)
        m_openAlarm->cancel();
    auto opening = m_opening;
    opening->done = true;
    opening->error = std::move(error);
    if (opening->error.isEmpty()) {
        m_initialised = true;
        emit initialisedChanged();
        emit changed();
    } else {
        m_opening.reset(); // a later initialise() tries again
        m_loaded = false;
    }
    auto waiters = std::move(opening->waiters);
    for (auto handle : waiters)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

// A play request reaches the pipeline of a local file as soon as it has its source, which plays it once
// loaded. A network source waits for its media here: it is held on its first frame on the way.
void VideoController::applyPlayState() {
    const bool opening = m_kind == SourceKind::File && m_opening;
    if (m_disposed || !(m_loaded || opening))
        return;
    if (m_playRequested) {
        endHold();
        if (m_kind == SourceKind::Network && m_media.mediaStatus() == QMediaPlayer::EndOfMedia)
            restartFromTheTop(); // playing an ended video starts it again
        else
            m_player->play();
    } else {
        m_player->pause(); // also a play still waiting for the file to load
    }
}

// Once loaded: plays if asked to; otherwise shows the first frame paused, reaching it by playing for a
// network source.
void VideoController::beginPlayback() {
    if (m_kind == SourceKind::Network && !m_playRequested && m_media.hasVideo()) {
        m_hold = Hold::WaitingForFrame;
        applyMute();
        m_player->play();
    } else {
        applyPlayState();
    }
}

void VideoController::endHold() {
    if (m_hold == Hold::None)
        return;
    m_hold = Hold::None;
    applyMute();
}

// A seek back to the start needs byte ranges on most servers; opening the address again does not. Once
// the address has a local copy, the copy is opened instead, so a loop fetches nothing.
void VideoController::restartFromTheTop() {
    m_restarting = true;
    // Not from inside the player's own status report.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_disposed || !m_restarting)
                return;
            if (m_copyExpected && !m_localCopy) {
                m_waitingForCopy = true;
                return;
            }
            if (m_localCopy && !m_localCopy->isEmpty())
                m_url = QUrl::fromLocalFile(QFileInfo(*m_localCopy).absoluteFilePath());
            m_media.setSource(QUrl());
            m_media.setSource(m_url);
        },
        Qt::QueuedConnection);
}

void VideoController::expectLocalCopy() {
    if (m_kind == SourceKind::Network && !m_localCopy)
        m_copyExpected = true;
}

void VideoController::useLocalCopy(const QString &path) {
    if (m_kind != SourceKind::Network || m_localCopy)
        return;
    m_localCopy = QFileInfo(path).isFile() ? path : QString();
    if (std::exchange(m_waitingForCopy, false) && m_restarting)
        restartFromTheTop();
}

void VideoController::applyMute() {
    m_output.setMuted(m_muted || m_hold != Hold::None);
}

// Without background playback a video pauses when the application is hidden and plays on when it
// returns, if it was playing.
void VideoController::onLifecycle(bool inBackground) {
    if (m_disposed)
        return;
    if (inBackground) {
        if (m_playRequested) {
            pause();
            m_resumeOnShow = true;
        }
    } else if (std::exchange(m_resumeOnShow, false)) {
        play();
    }
}

void VideoController::play() {
    if (m_disposed)
        return;
    m_resumeOnShow = false;
    if (!m_options.allowBackgroundPlayback &&
        system::AppLifecycle::instance().state() == system::AppLifecycle::State::paused) {
        m_resumeOnShow = true; // held until the application is shown again
        return;
    }
    if (!m_playRequested) {
        m_playRequested = true;
        emit playingChanged();
        emit changed();
    }
    applyPlayState();
}

void VideoController::pause() {
    if (m_disposed)
        return;
    m_resumeOnShow = false;
    if (m_playRequested) {
        m_playRequested = false;
        emit playingChanged();
        emit changed();
    }
    applyPlayState();
}

void VideoController::seekTo(qint64 positionMs) {
    if (m_disposed)
        return;
    positionMs = std::max<qint64>(positionMs, 0);
    if (m_loaded) {
        endHold();
        m_media.setPosition(positionMs);
    } else {
        m_pendingSeekMs = positionMs;
    }
}

void VideoController::setLooping(bool looping) {
    if (m_disposed || m_looping == looping)
        return;
    m_looping = looping;
    if (m_kind == SourceKind::File)
        m_media.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    emit loopingChanged();
    emit changed();
}

void VideoController::setVolume(qreal volume) {
    if (!m_disposed)
        m_output.setVolume(float(std::clamp<qreal>(volume, 0, 1)));
}

void VideoController::setMuted(bool muted) {
    if (m_disposed || m_muted == muted)
        return;
    m_muted = muted;
    applyMute();
    emit mutedChanged();
    emit changed();
}

qreal VideoController::aspectRatio() const {
    if (m_size.isEmpty())
        return 1.0;
    return qreal(m_size.width()) / qreal(m_size.height());
}

void VideoController::attachVideoSink(QVideoSink *sink) {
    if (!sink || m_disposed || m_sinks.contains(sink))
        return;
    m_sinks.append(sink);
    // By the time destroyed() arrives the guard is already empty.
    connect(sink, &QObject::destroyed, this, [this] { m_sinks.removeAll(nullptr); });
    if (m_lastFrame.isValid())
        sink->setVideoFrame(m_lastFrame);
}

void VideoController::detachVideoSink(QVideoSink *sink) {
    if (!sink || !m_sinks.removeAll(sink))
        return;
    sink->disconnect(this);
    sink->setVideoFrame(QVideoFrame());
}

void VideoController::dispose() {
    if (m_disposed)
        return;
    if (m_opening && !m_opening->done)
        finishOpening(QStringLiteral("The video player was disposed"));
    m_disposed = true;
    m_playRequested = false;
    m_hold = Hold::None;
    m_restarting = false;
    m_player->release();
    const auto sinks = m_sinks;
    m_sinks.clear();
    for (const auto &sink : sinks) {
        if (sink) {
            sink->disconnect(this);
            sink->setVideoFrame(QVideoFrame());
        }
    }
    m_lastFrame = QVideoFrame();
}

} // namespace voqa::media
