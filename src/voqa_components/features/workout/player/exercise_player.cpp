/*
 * Drives one exercise of a session: a count-down timer, the exercise video and an audio playlist
 * of the spoken name, the form tip and timing cues. start runs the count-down and the video at
 * once, while openVideo waits for the video to open. Once it opens, initAudio attaches the
 * playlist and setInitialPlaylist fills it. On each second the timer reports, onSecond may queue
 * the half-way or count-down cue. Control leaves through handOver, which calls the finished or
 * previous hook at most once and then blocks further play. The coroutines hold a QPointer and stop
 * after any await once the player is deleted or disposed.
 */
#include "voqa_components/features/workout/player/exercise_player.h"

#include "voqa_components/features/workout/session/session_screen_model.h"
#include "voqa_components/utils/assets.h"

namespace voqa::workout {

// True once the object is deleted (the QPointer is null) or once the destructor has begun. Every
// coroutine checks this after each co_await before touching members.
bool ExercisePlayer::gone(const QPointer<ExercisePlayer> &self) {
    return !self || self->m_disposed;
}

QString ExercisePlayer::halfWaySource() {
    return assetSoundUrl(u"assets/audio/audio-half-way.mp3");
}

QString ExercisePlayer::countDownSource() {
    return assetSoundUrl(u"assets/audio/audio-countdown.mp3");
}

// A negative duration is clamped to 0, and seconds become milliseconds: 45 seconds gives 45000.
// The timer's actions capture a QPointer rather than this, so a report that arrives late does
// nothing.
ExercisePlayer::ExercisePlayer(Exercise exercise, std::unique_ptr<ExerciseMedia> media,
                               std::shared_ptr<media::CountdownClock> clock, Hooks hooks, QObject *parent)
    : QObject(parent), m_exercise(std::move(exercise)), m_media(std::move(media)), m_hooks(std::move(hooks)),
      m_playlist(std::make_unique<media::AudioPlaylist>()) {
    QPointer<ExercisePlayer> self(this);
    m_timer = std::make_unique<media::CountdownTimer>(
        qint64(std::max(0, m_exercise.duration)) * 1000,
        media::CountdownTimer::Actions{[self](int seconds) {
                                           if (gone(self))
                                               return;
                                           // Views are notified first so the shown seconds update;
                                           // the cue coroutine is then started without being
                                           // awaited.
                                           emit self->changed();
                                           onSecond(self, seconds);
                                       },
                                       [self] {
                                           // A count-down end after next or previous has already
                                           // handed over is ignored by handOver.
                                           if (!gone(self))
                                               self->handOver(self->m_hooks.finished);
                                       }},
        std::move(clock));
}

ExercisePlayer::~ExercisePlayer() {
    // Disposing the media may resume our own waits at once: they must find the player gone.
    m_disposed = true;
    m_timer.reset();
    m_media->dispose();
}

void ExercisePlayer::start() {
    // The count-down runs while the video opens; the video's play request waits for the opening.
    playTimerVideo();
    // openVideo is started, not awaited. It runs until its first suspension and then returns
    // control here.
    openVideo(this);
}

QCoro::Task<> ExercisePlayer::openVideo(QPointer<ExercisePlayer> self) {
    bool opened = false;
    // A thrown error and a false result both count as a failed opening.
    try {
        auto opening = self->m_media->initialiseVideo();
        opened = co_await opening;
    } catch (...) {
        opened = false;
    }
    if (gone(self))
        co_return;
    if (!opened) {
        // Without a video the count-down still runs and ends the exercise; no audio is set up.
        self->m_videoFailed = true;
        emit self->changed();
        co_return;
    }
    // The second playTimerVideo repeats the play requests now that the video is open. If the
    // exercise has already handed over, it does nothing.
    self->m_videoReady = true;
    initAudio(self);
    self->playTimerVideo();
}

QCoro::Task<> ExercisePlayer::initAudio(QPointer<ExercisePlayer> self) {
    try {
        auto attaching = self->m_media->attachPlaylist(self->m_playlist.get());
        co_await attaching;
    } catch (...) {
        co_return; // the exercise plays without clips
    }
    if (gone(self))
        co_return;
    setInitialPlaylist(self);
}

QCoro::Task<> ExercisePlayer::setInitialPlaylist(QPointer<ExercisePlayer> self) {
    // Clearing first means a rebuild does not pile a second name and tip onto items already
    // queued.
    auto clearing = self->m_playlist->clear();
    co_await clearing;
    if (gone(self))
        co_return;
    // Settings are read at this moment. A change made while the audio settings are open therefore
    // takes effect when closeAudioSettings restarts with a rebuilt playlist.
    const AudioSettings settings = self->m_hooks.settings();
    // The name always comes before the form tip; empty addresses are never added.
    if (settings.audioName) {
        auto adding = self->m_playlist->add(self->m_exercise.audioNameUrl);
        co_await adding;
        if (gone(self))
            co_return;
    }
    if (settings.formTips) {
        auto adding = self->m_playlist->add(self->m_exercise.audioCueUrl);
        co_await adding;
    }
}

// Does nothing after handover, so a late resume cannot restart a finished exercise. restart is
// true only from restartExercise and closeAudioSettings; the leave dialog's stay keeps the
// playlist.
void ExercisePlayer::playTimerVideo(bool restart) {
    if (m_handedOver)
        return;
    m_timer->start();
    m_media->playVideo();
    if (restart)
        setInitialPlaylist(this);
    m_media->playAudio();
    emit changed();
}

void ExercisePlayer::stopTimerVideo() {
    m_timer->stop();
    m_media->pauseVideo();
    m_media->stopAudio();
    emit changed();
}

// Rewinds to the exercise's start without handing over. The playlist is rebuilt by
// playTimerVideo(true), which drops timing cues added earlier.
void ExercisePlayer::restartExercise() {
    if (m_handedOver)
        return;
    m_media->stopAudio();
    m_timer->reset();
    m_media->seekVideoToStart();
    auto seeking = m_media->seekAudioToItem(0);
    playTimerVideo(true);
}

void ExercisePlayer::previousDoubleTap() {
    // The first exercise has no previous exercise. The handover check also keeps a second tap from
    // handing over twice.
    if (m_exercise.currentNumberExercise <= 1 || m_handedOver)
        return;
    stopTimerVideo();
    handOver(m_hooks.previous);
}

// Decided by the timer alone. While the instructions have stopped only the timer, play restarts
// the timer, the video and the audio together.
void ExercisePlayer::playPause() {
    if (m_timer->isRunning())
        stopTimerVideo();
    else
        playTimerVideo();
}

void ExercisePlayer::next() {
    if (m_handedOver)
        return;
    stopTimerVideo();
    handOver(m_hooks.finished);
}

void ExercisePlayer::toggleInstructions() {
    // Only the count-down: the video and the audio stay as they are.
    if (m_timer->isRunning())
        m_timer->stop();
    else if (!m_handedOver)
        m_timer->start();
    // The flag flips even after handover, when the timer is left stopped.
    m_showInstructions = !m_showInstructions;
    emit changed();
}

// While the instructions show, the timer is already stopped, so opening and closing the settings
// leaves the media alone. Otherwise closing rebuilds the playlist with the new settings.
void ExercisePlayer::openAudioSettings() {
    if (!m_showInstructions)
        stopTimerVideo();
}

void ExercisePlayer::closeAudioSettings() {
    if (!m_showInstructions)
        playTimerVideo(true);
}

// Only the audio stops; the timer and the video keep their state.
void ExercisePlayer::applicationPaused() {
    m_media->stopAudio();
}

// For a 30-second exercise the half-way cue comes at 15 and the count-down cue at 3. When both
// fall on one report, the second cue waits for the first to be queued.
QCoro::Task<> ExercisePlayer::onSecond(QPointer<ExercisePlayer> self, int seconds) {
    // Both checks on one report: for 6 or 7 seconds the half-way cue comes first, at 3 seconds.
    if (seconds == self->m_exercise.duration / 2) {
        auto adding = addCue(self, halfWaySource());
        co_await adding;
        if (gone(self))
            co_return;
        self->m_media->playAudio();
    }
    if (seconds == 3) {
        auto adding = addCue(self, countDownSource());
        co_await adding;
        if (gone(self))
            co_return;
        self->m_media->playAudio();
    }
}

// With timing cues off, nothing is queued. Otherwise the clip is appended and the audio jumps to
// the last item, length() - 1: with the name and the tip queued, the cue is item 2.
QCoro::Task<> ExercisePlayer::addCue(QPointer<ExercisePlayer> self, QString source) {
    if (!self->m_hooks.settings().timingCues)
        co_return;
    auto adding = self->m_playlist->add(source);
    co_await adding;
    if (gone(self))
        co_return;
    auto seeking = self->m_media->seekAudioToItem(self->m_playlist->length() - 1);
    co_await seeking;
}

// The flag is set before the hook runs, so a hook that leads back here returns at once. An empty
// hook still ends the exercise.
void ExercisePlayer::handOver(const std::function<void()> &to) {
    if (m_handedOver)
        return;
    m_handedOver = true;
    if (to)
        to();
}

} // namespace voqa::workout
