#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "platform/clock/countdown_clock.h"
#include "platform/media/audio_playlist_player.h"
#include "platform/media/countdown_timer.h"
#include "platform/state/alive_flag.h"
#include "voqa_components/common_widgets/exercise_player/exercise_media.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa {

// How far the exercise's video is, as QML sees it (ExerciseVideo.Opening, .Ready, .Unavailable).
namespace ExerciseVideo {
Q_NAMESPACE
QML_ELEMENT
enum State { Opening, Ready, Unavailable };
Q_ENUM_NS(State)
} // namespace ExerciseVideo

// One timed exercise playing: the count-down of its duration, the looping video, and the audio playlist
// of its name clip and form tip with the half-way and final-seconds cues appended when they are due. At
// the end of the count-down, or on next, it hands over once. The workout and the prescription players
// drive it; where they differ it takes a Behaviour.
class ExercisePlayerCore : public QObject {
    Q_OBJECT
public:
    enum class HandOver {
        OnceForGood, // the player is done once it has handed over
        OncePerTurn, // an end and a tap in one turn act once; the player plays on afterwards
    };
    struct Behaviour {
        // The count-down starts when the player opens instead of when its video is ready.
        bool countDownWhileVideoOpens = false;
        // A failed audio session or source ends the audio set-up instead of being passed over.
        bool audioErrorEndsSetUp = false;
        HandOver handOver = HandOver::OnceForGood;
    };
    struct Exercise {
        int duration = 0; // seconds
        QString audioNameUrl;
        QString audioCueUrl;
    };
    struct Hooks {
        // Which clips go in the playlist, read whenever it is built or a cue is due.
        std::function<workout::AudioSettings()> sounds;
        std::function<void()> ended; // the count-down's end or next
    };

    static QString halfWaySource();
    static QString countDownSource();

    ExercisePlayerCore(Exercise exercise, Behaviour behaviour, std::unique_ptr<ExerciseMedia> media,
                       std::shared_ptr<media::CountdownClock> clock, Hooks hooks, QObject *parent = nullptr);
    ~ExercisePlayerCore() override;

    // Opens the video; the count-down, the video and the sounds start once it is open or has failed
    // (the count-down at once when the behaviour says so).
    void start();

    void playTimerVideo(bool restartPlaylist = false);
    void stopTimerVideo();
    // From the start again, with the playlist rebuilt.
    void restartExercise();
    void playPause();
    void next();
    // The instructions view: only the count-down stops or starts.
    void toggleInstructions();
    // The audio settings sheet pauses the exercise; once it is gone the exercise plays on with the
    // playlist rebuilt from the new settings. Neither touches anything while the instructions show.
    void openAudioSettings();
    void closeAudioSettings();
    void applicationPaused();
    // Leaves by `to` unless the player has handed over already; false when it had.
    bool handOver(const std::function<void()> &to);

    bool isPlaying() const { return m_timer->isRunning(); }
    bool showInstructions() const { return m_showInstructions; }
    ExerciseVideo::State videoState() const { return m_videoState; }
    int remainingSeconds() const { return m_timer->remainingSeconds(); }
    bool handedOver() const { return m_handedOver; }
    const media::AudioPlaylist &playlist() const { return m_playlist; }
    ExerciseMedia &media() const { return *m_media; }
    media::CountdownTimer &timer() const { return *m_timer; }
    state::AliveToken aliveToken() const { return m_alive.token(); }

signals:
    void secondsChanged();
    void changed();

private:
    QCoro::Task<> openVideo();
    QCoro::Task<> initAudio();
    QCoro::Task<> setInitialPlaylist();
    QCoro::Task<> onSecond(int seconds);
    QCoro::Task<> addCue(QString source);

    Exercise m_exercise;
    Behaviour m_behaviour;
    Hooks m_hooks;
    state::AliveFlag m_alive;
    // Declared before the media, which holds it as its source and goes first.
    media::AudioPlaylist m_playlist;
    std::unique_ptr<ExerciseMedia> m_media;
    std::unique_ptr<media::CountdownTimer> m_timer;
    quint64 m_playlistGeneration = 0;
    ExerciseVideo::State m_videoState = ExerciseVideo::Opening;
    bool m_showInstructions = false;
    bool m_handedOver = false;
};

} // namespace voqa
