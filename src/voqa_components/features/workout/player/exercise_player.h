#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/media/audio_playlist_player.h"
#include "platform/media/countdown_clock.h"
#include "platform/media/countdown_timer.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa::workout {

// The exercise's video and audio as the player drives them.
class ExerciseMedia {
public:
    virtual ~ExerciseMedia() = default;
    // Opens the video; false when there is none or it cannot be opened.
    virtual QCoro::Task<bool> initialiseVideo() = 0;
    virtual void playVideo() = 0;
    virtual void pauseVideo() = 0;
    virtual void seekVideoToStart() = 0;
    // Configures the audio session for speech and makes `playlist` the audio player's source; throws
    // when either fails.
    virtual QCoro::Task<> attachPlaylist(media::AudioPlaylist *playlist) = 0;
    virtual void playAudio() = 0;
    virtual void stopAudio() = 0;
    virtual QCoro::Task<> seekAudioToItem(int index) = 0;
    // Stops everything for good.
    virtual void dispose() = 0;
};

// One exercise of a session: its count-down of `duration` seconds, the looping video, the audio playlist
// (name clip, form tip, half-way and final-seconds cues, as the audio settings allow) and the controls.
// It hands over to the session once, at the end of its count-down, on next or on a double tap on previous.
class ExercisePlayer : public QObject {
    Q_OBJECT
public:
    struct Exercise {
        int duration = 0; // seconds
        QString audioNameUrl;
        QString audioCueUrl;
        int currentNumberExercise = 1;
    };
    struct Hooks {
        std::function<AudioSettings()> settings; // read when needed, never watched
        std::function<void()> finished;          // count-down end or next
        std::function<void()> previous;          // double tap on previous
    };

    static QString halfWaySource();
    static QString countDownSource();

    ExercisePlayer(Exercise exercise, std::unique_ptr<ExerciseMedia> media,
                   std::shared_ptr<media::CountdownClock> clock, Hooks hooks, QObject *parent = nullptr);
    ~ExercisePlayer() override;

    // Starts the count-down at once and the video and audio once the video is open.
    void start();

    void playTimerVideo(bool restart = false);
    void stopTimerVideo();
    void restartExercise();
    void previousDoubleTap();
    void playPause();
    void next();
    void toggleInstructions();
    void openAudioSettings();
    void closeAudioSettings();
    // The leave dialog: opening pauses, "Stay and Finish" resumes with the playlist kept.
    void openLeaveDialog() { stopTimerVideo(); }
    void stay() { playTimerVideo(); }
    void applicationPaused();

    bool isPlaying() const { return m_timer->isRunning(); }
    bool showInstructions() const { return m_showInstructions; }
    bool videoReady() const { return m_videoReady; }
    bool videoFailed() const { return m_videoFailed; }
    int remainingSeconds() const { return m_timer->remainingSeconds(); }
    bool handedOver() const { return m_handedOver; }
    const media::AudioPlaylist &playlist() const { return *m_playlist; }
    media::AudioPlaylist *playlistObject() const { return m_playlist.get(); }
    ExerciseMedia &media() const { return *m_media; }
    media::CountdownTimer &timer() const { return *m_timer; }

signals:
    void changed();

private:
    static QCoro::Task<> openVideo(QPointer<ExercisePlayer> self);
    static QCoro::Task<> initAudio(QPointer<ExercisePlayer> self);
    static QCoro::Task<> setInitialPlaylist(QPointer<ExercisePlayer> self);
    static QCoro::Task<> onSecond(QPointer<ExercisePlayer> self, int seconds);
    static QCoro::Task<> addCue(QPointer<ExercisePlayer> self, QString source);
    void handOver(const std::function<void()> &to);
    static bool gone(const QPointer<ExercisePlayer> &self);

    Exercise m_exercise;
    std::unique_ptr<ExerciseMedia> m_media;
    Hooks m_hooks;
    std::unique_ptr<media::AudioPlaylist> m_playlist;
    std::unique_ptr<media::CountdownTimer> m_timer;
    bool m_showInstructions = false;
    bool m_videoReady = false;
    bool m_videoFailed = false;
    bool m_handedOver = false;
    bool m_disposed = false;
};

} // namespace voqa::workout
