#pragma once

#include <QAudioOutput>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMediaPlayer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/clock/countdown_clock.h"
#include "platform/media/player_pipeline.h"

namespace voqa::media {

struct VideoPlayerOptions {
    bool mixWithOthers = false;
    bool allowBackgroundPlayback = false;
    bool operator==(const VideoPlayerOptions &) const = default;
};

// Raised when a video cannot be opened.
class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays one video from a local file or a network URL. initialise() opens it and completes once it is
// loaded with its first frame shown (paused unless play() was asked for). Frames go to every attached
// QVideoSink, so one controller can be shown by several VideoOutput views.
class VideoController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool initialised READ isInitialised NOTIFY initialisedChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool looping READ isLooping WRITE setLooping NOTIFY loopingChanged)
    Q_PROPERTY(qreal volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QSize size READ size NOTIFY sizeChanged)
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY sizeChanged)
    Q_PROPERTY(QString errorDescription READ errorDescription NOTIFY errorChanged)
public:
    enum class SourceKind { File, Network };

    static std::unique_ptr<VideoController> file(const QString &path, VideoPlayerOptions options = {});
    static std::unique_ptr<VideoController> network(const QString &url, VideoPlayerOptions options = {});
    VideoController(SourceKind kind, QString location, VideoPlayerOptions options = {},
                    QObject *parent = nullptr);
    ~VideoController() override;

    SourceKind sourceKind() const { return m_kind; }
    QString location() const { return m_location; }
    VideoPlayerOptions options() const { return m_options; }

    // The platform's time-out for a transfer: an opening that has not finished by then fails.
    static constexpr std::chrono::milliseconds kOpenTimeout{30'000};
    void setOpenTimeout(std::chrono::milliseconds timeout) { m_openTimeout = timeout; }
    // The time the opening's time-out runs on; the steady clock unless set before initialise().
    void setClock(std::shared_ptr<CountdownClock> clock) { m_clock = std::move(clock); }

    // Opens the video; throws VideoError for an empty address, media that cannot be played, or an opening
    // that takes longer than the open time-out (a dead server never answers). Calling it
    // again while it runs waits for the same opening; after success it returns at once.
    QCoro::Task<> initialise();
    bool isInitialised() const { return m_initialised; }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // While paused the frame at positionMs is shown.
    Q_INVOKABLE void seekTo(qint64 positionMs);
    void setLooping(bool looping);
    void setVolume(qreal volume);
    void setMuted(bool muted);
    // Stops and releases the media; later calls change nothing.
    void dispose();

    // A network video's local copy (a cache's download of its address). After expectLocalCopy(), a loop
    // that ends waits for useLocalCopy(); from then on every loop plays `path` instead of fetching the
    // address again (an empty path: there is none, loops fetch the address as before).
    void expectLocalCopy();
    void useLocalCopy(const QString &path);

    bool isPlaying() const { return m_playRequested; }
    bool isLooping() const { return m_looping; }
    qreal volume() const { return m_output.volume(); }
    bool isMuted() const { return m_muted; }
    qint64 position() const { return m_media.position(); }
    qint64 duration() const { return m_media.duration(); }
    QSize size() const { return m_size; }
    // Width over height; 1 while the size is unknown.
    qreal aspectRatio() const;
    QString errorDescription() const { return m_error; }
    bool hasError() const { return !m_error.isEmpty(); }
    QVideoFrame currentFrame() const { return m_lastFrame; }
    bool isDisposed() const { return m_disposed; }
    // The player underneath, for watching its own states; its controls belong to this controller.
    const QMediaPlayer &mediaPlayer() const { return m_media; }

    // Shows the video in sink (typically a VideoOutput's videoSink) until detached or destroyed.
    Q_INVOKABLE void attachVideoSink(QVideoSink *sink);
    Q_INVOKABLE void detachVideoSink(QVideoSink *sink);
    int attachedSinkCount() const { return int(m_sinks.size()); }

signals:
    // Any change of the state below (the toolkit's "listener" notification).
    void changed();
    void initialisedChanged();
    void playingChanged();
    void loopingChanged();
    void volumeChanged();
    void mutedChanged();
    void positionChanged();
    void durationChanged();
    void sizeChanged();
    void errorChanged();
    void frameShown(qint64 startTimeUs);

private:
    struct Opening;
    class OpeningAwaiter;
    void onStatus(QMediaPlayer::MediaStatus status);
    void onError(const QString &message);
    void onFrame(const QVideoFrame &frame);
    void maybeFinishOpening();
    void finishOpening(QString error);
    void applyPlayState();
    void beginPlayback();
    void endHold();
    void restartFromTheTop();
    void applyMute();
    void onLifecycle(bool inBackground);

    // A network source starts playing, silently, and pauses on its first frame: a paused start makes the
    // media stack seek back to the start, which a server without byte ranges refuses.
    enum class Hold { None, WaitingForFrame, Held };

    SourceKind m_kind;
    QString m_location;
    QUrl m_url;
    VideoPlayerOptions m_options;
    // Outlives a controller destroyed while its media still loads.
    std::unique_ptr<PlayerPipeline> m_player;
    QMediaPlayer &m_media;
    QAudioOutput &m_output;
    QVideoSink &m_sink;
    QList<QPointer<QVideoSink>> m_sinks;
    QVideoFrame m_lastFrame;
    QSize m_size;
    QString m_error;
    std::shared_ptr<Opening> m_opening;
    std::chrono::milliseconds m_openTimeout = kOpenTimeout;
    std::shared_ptr<CountdownClock> m_clock = SteadyClock::shared();
    std::unique_ptr<ClockAlarm> m_openAlarm;
    bool m_resumeOnShow = false; // paused because the application went to the background
    std::optional<qint64> m_pendingSeekMs;
    bool m_loaded = false;
    bool m_initialised = false;
    bool m_playRequested = false;
    bool m_looping = false;
    bool m_muted = false;
    Hold m_hold = Hold::None;
    bool m_restarting = false; // a network loop opens the source again rather than seeking
    bool m_copyExpected = false;
    std::optional<QString> m_localCopy;
    bool m_waitingForCopy = false; // a loop ended before the local copy was known
    bool m_disposed = false;
};

} // namespace voqa::media
