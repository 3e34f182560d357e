#include "voqa_components/common_widgets/exercise_player/exercise_player_core.h"

#include <QTimer>
#include <algorithm>

#include "platform/system/app_lifecycle.h"
#include "voqa_components/utils/assets.h"

namespace voqa {

QString ExercisePlayerCore::halfWaySource() {
    return assetSoundUrl(u"assets/audio/audio-half-way.mp3");
}

QString ExercisePlayerCore::countDownSource() {
    return assetSoundUrl(u"assets/audio/audio-countdown.mp3");
}

ExercisePlayerCore::ExercisePlayerCore(Exercise exercise, Behaviour behaviour,
                                       std::unique_ptr<ExerciseMedia> media,
                                       std::shared_ptr<media::CountdownClock> clock, Hooks hooks,
                                       QObject *parent)
    : QObject(parent), m_exercise(std::move(exercise)), m_behaviour(behaviour), m_hooks(std::move(hooks)),
      m_media(std::move(media)) {
    // The timer is ours and goes first in the destructor: its actions never outlive the player.
    media::CountdownTimer::Actions actions;
    actions.onSecondChanged = [this](int seconds) {
        emit secondsChanged();
        onSecond(seconds);
    };
    // Nothing is stopped first.
    actions.onEnded = [this] { handOver(m_hooks.ended); };
    m_timer = std::make_unique<media::CountdownTimer>(qint64(std::max(0, m_exercise.duration)) * 1000,
                                                      std::move(actions), std::move(clock));
    // Only the sounds stop in the background; the count-down and the video go on.
    connect(&system::AppLifecycle::instance(), &system::AppLifecycle::stateChanged, this,
            [this](system::AppLifecycle::State state) {
                if (state == system::AppLifecycle::State::paused)
                    applicationPaused();
            });
}

ExercisePlayerCore::~ExercisePlayerCore() {
    // Disposing the media may resume our own waits at once: they must find the player gone.
    m_alive.end();
    m_timer.reset();
    m_media.reset();
}

void ExercisePlayerCore::start() {
    // The video's play request waits for the opening.
    if (m_behaviour.countDownWhileVideoOpens)
        playTimerVideo();
    openVideo();
}

QCoro::Task<> ExercisePlayerCore::openVideo() {
    const state::AliveToken alive = aliveToken();
    bool opened = true;
    try {
        co_await m_media->initialiseVideo();
    } catch (...) {
        opened = false;
    }
    if (!alive)
        co_return;
    // A missing or broken video does not hold the exercise: it counts down and sounds behind the
    // placeholder.
    m_videoState = opened ? ExerciseVideo::Ready : ExerciseVideo::Unavailable;
    initAudio();
    playTimerVideo();
}

QCoro::Task<> ExercisePlayerCore::initAudio() {
    const state::AliveToken alive = aliveToken();
    bool failed = false;
    try {
        co_await m_media->configureAudioSession();
    } catch (...) {
        failed = true;
    }
    if (!alive || (failed && m_behaviour.audioErrorEndsSetUp))
        co_return;
    try {
        co_await m_media->setAudioSource(&m_playlist);
    } catch (...) {
        failed = true;
    }
    if (!alive || (failed && m_behaviour.audioErrorEndsSetUp))
        co_return;
    setInitialPlaylist();
}

QCoro::Task<> ExercisePlayerCore::setInitialPlaylist() {
    const state::AliveToken alive = aliveToken();
    // A newer rebuild takes over; this one stops at its next step.
    const quint64 generation = ++m_playlistGeneration;
    auto current = [&] { return alive && generation == m_playlistGeneration; };
    co_await m_playlist.clear();
    if (!current())
        co_return;
    const workout::AudioSettings sounds = m_hooks.sounds();
    // The name always comes before the form tip; empty addresses are never added.
    if (sounds.audioName) {
        co_await m_playlist.add(m_exercise.audioNameUrl);
        if (!current())
            co_return;
    }
    if (sounds.formTips)
        co_await m_playlist.add(m_exercise.audioCueUrl);
}

QCoro::Task<> ExercisePlayerCore::onSecond(int seconds) {
    const state::AliveToken alive = aliveToken();
    // Both checks on one report: for 6 or 7 seconds the half-way cue comes first, at 3 seconds.
    if (seconds == m_exercise.duration / 2) {
        co_await addCue(halfWaySource());
        if (!alive)
            co_return;
        m_media->playAudio();
    }
    if (seconds == 3) {
        co_await addCue(countDownSource());
        if (!alive)
            co_return;
        m_media->playAudio();
    }
}

QCoro::Task<> ExercisePlayerCore::addCue(QString source) {
    const state::AliveToken alive = aliveToken();
    if (!m_hooks.sounds().timingCues)
        co_return;
    co_await m_playlist.add(source);
    if (!alive)
        co_return;
    co_await m_media->seekAudioToItem(m_playlist.length() - 1);
}

void ExercisePlayerCore::playTimerVideo(bool restartPlaylist) {
    if (m_handedOver)
        return;
    m_timer->start();
    m_media->playVideo();
    if (restartPlaylist)
        setInitialPlaylist();
    m_media->playAudio();
    emit changed();
}

void ExercisePlayerCore::stopTimerVideo() {
    m_timer->stop();
    m_media->pauseVideo();
    m_media->stopAudio();
    emit changed();
}

void ExercisePlayerCore::restartExercise() {
    if (m_handedOver)
        return;
    m_media->stopAudio();
    m_timer->reset();
    emit secondsChanged();
    m_media->seekVideoToStart();
    m_media->seekAudioToItem(0);
    // The playlist starts again too, so the cues of the earlier run do not follow the first clips.
    playTimerVideo(/*restartPlaylist=*/true);
}

void ExercisePlayerCore::playPause() {
    if (m_timer->isRunning())
        stopTimerVideo();
    else
        playTimerVideo();
}

void ExercisePlayerCore::next() {
    if (m_handedOver)
        return;
    stopTimerVideo();
    handOver(m_hooks.ended);
}

void ExercisePlayerCore::toggleInstructions() {
    if (m_timer->isRunning())
        m_timer->stop();
    else if (!m_handedOver)
        m_timer->start();
    m_showInstructions = !m_showInstructions;
    emit changed();
}

void ExercisePlayerCore::openAudioSettings() {
    if (!m_showInstructions)
        stopTimerVideo();
}

void ExercisePlayerCore::closeAudioSettings() {
    if (!m_showInstructions)
        playTimerVideo(/*restartPlaylist=*/true);
}

void ExercisePlayerCore::applicationPaused() {
    m_media->stopAudio();
}

bool ExercisePlayerCore::handOver(const std::function<void()> &to) {
    if (m_handedOver)
        return false;
    m_handedOver = true;
    if (m_behaviour.handOver == HandOver::OncePerTurn)
        QTimer::singleShot(0, this, [this] { m_handedOver = false; });
    // Handing over may end this player: the action runs from a copy, and nothing follows it.
    if (auto action = to)
        action();
    return true;
}

} // namespace voqa
