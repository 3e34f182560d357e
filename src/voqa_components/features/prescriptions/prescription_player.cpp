/*
 * Drives playback of one prescribed exercise: a count-down timer, the exercise video and an audio
 * playlist of the exercise name, form tips and timing cues. When the QML component completes,
 * media and clock come from ExerciseDevices::current, then openVideo runs initAudio, which builds
 * the playlist, and starts the timer and the video. The shared m_alive flag, cleared in the
 * destructor, lets timer callbacks and coroutines stop once the player is gone. When the
 * count-down ends or next is tapped, handOver calls the QML completion or pushes a preview of the
 * next exercise.
 */
#include "voqa_components/features/prescriptions/prescription_player.h"

#include <QTimer>

#include "platform/system/app_lifecycle.h"
#include "voqa_components/app/module_bridge.h"
#include "voqa_components/features/prescriptions/prescription_page.h"
#include "voqa_components/features/prescriptions/prescription_preview.h"
#include "voqa_components/features/prescriptions/providers/prescription_audio_settings.h"
#include "voqa_components/features/prescriptions/providers/prescriptions_providers.h"
#include "voqa_components/utils/assets.h"
#include "voqa_components/utils/text_utils.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

PrescriptionPlayer::PrescriptionPlayer(QObject *parent) : ViewModel(parent) {}

// Coroutines and callbacks hold copies of m_alive, so clearing it here makes each of them stop at
// its next check.
PrescriptionPlayer::~PrescriptionPlayer() {
    *m_alive = false;
    // The timer's actions reach into the media: it goes first.
    m_timer.reset();
    m_media.reset();
}

void PrescriptionPlayer::setExercise(const QVariant &exercise) {
    // A variant that does not hold a PrescribedExercise is ignored.
    if (exercise.canConvert<api::PrescribedExercise>())
        setExercise(exercise.value<api::PrescribedExercise>());
}

void PrescriptionPlayer::setExercise(api::PrescribedExercise exercise) {
    if (m_exercise == exercise)
        return;
    m_exercise = std::move(exercise);
    emit exerciseChanged();
}

void PrescriptionPlayer::setLocalFile(const QString &file) {
    if (m_localFile == file)
        return;
    m_localFile = file;
    emit localFileChanged();
}

void PrescriptionPlayer::setIndex(int index) {
    // Any negative index means no index: setting -5 after -1 leaves the value unset and emits
    // nothing.
    const std::optional<int> next = index >= 0 ? std::optional<int>(index) : std::nullopt;
    if (m_index == next)
        return;
    m_index = next;
    emit indexChanged();
}

void PrescriptionPlayer::setCompletion(const QJSValue &action) {
    m_completionJs = action;
    if (action.isCallable()) {
        m_completion = [this] {
            // The stored QJSValue is copied before the call, so a completion that calls
            // setCompletion does not replace the value being called.
            QJSValue call = m_completionJs;
            call.call();
        };
    } else {
        m_completion = nullptr;
    }
    emit completionChanged();
}

QStringList PrescriptionPlayer::cues() const {
    QStringList labels;
    for (const auto &cue : m_exercise.exerciseCues)
        labels << shownText(cue.label, ShownLength::Description);
    return labels;
}

QString PrescriptionPlayer::timeText() const {
    // Before componentComplete there is no timer, so the exercise's recommended duration is shown
    // instead of the remaining time.
    const qint64 seconds = m_timer ? m_timer->remainingSeconds() : m_exercise.recommendedDuration;
    return QString::fromStdString(toMinutesFormat(seconds));
}

bool PrescriptionPlayer::hasPrevious() const {
    if (!started())
        return false;
    const auto previous = container().read(previousPrescriptionProvider({m_exercise.id, m_index}));
    return previous.previousIndex && previous.previousPrescribedExercise;
}

void PrescriptionPlayer::componentComplete() {
    ViewModel::componentComplete();
    // A second call keeps the existing timer and media.
    if (m_timer)
        return;
    const ExerciseDevices &devices = ExerciseDevices::current();
    m_media = devices.makeMedia(m_localFile, QString::fromStdString(m_exercise.exerciseVideo));
    std::weak_ptr<bool> alive = m_alive;
    media::CountdownTimer::Actions actions;
    // The callbacks hold a weak copy of the alive flag, so after the player is destroyed they do
    // nothing.
    actions.onSecondChanged = [this, alive](int seconds) {
        if (auto a = alive.lock(); a && *a) {
            emit secondsChanged();
            onSecond(seconds);
        }
    };
    actions.onEnded = [this, alive] {
        if (auto a = alive.lock(); a && *a)
            handOver();
    };
    // The duration is in seconds and the timer takes milliseconds: a 30-second exercise gives
    // 30000.
    m_timer = std::make_unique<media::CountdownTimer>(m_exercise.recommendedDuration * 1000,
                                                      std::move(actions), devices.clock);
    // Only the sounds stop in the background; the count-down and the video go on.
    connect(&system::AppLifecycle::instance(), &system::AppLifecycle::stateChanged, this,
            [this](system::AppLifecycle::State state) {
                if (state == system::AppLifecycle::State::paused && m_media)
                    m_media->stopAudio();
            });
    // Not awaited: completion returns while the video opens.
    openVideo();
}

QCoro::Task<> PrescriptionPlayer::openVideo() {
    auto alive = m_alive;
    bool opened = false;
    try {
        co_await m_media->initialiseVideo();
        opened = true;
    } catch (...) {
        // A missing or broken video must not hold the exercise: it runs without one.
    }
    if (!*alive)
        co_return;
    // An unavailable video still goes on to audio setup and starts the timer.
    m_videoState = opened ? VideoState::Ready : VideoState::Unavailable;
    // Not awaited either, so the timer and video start while the audio session and playlist are
    // still being set up.
    initAudio();
    playTimerVideo();
}

QCoro::Task<> PrescriptionPlayer::initAudio() {
    auto alive = m_alive;
    // A failing session or source is ignored so that the playlist is still built.
    try {
        co_await m_media->configureAudioSession();
    } catch (...) {
    }
    if (!*alive)
        co_return;
    try {
        co_await m_media->setAudioSource(&m_playlist);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    setInitialPlaylist();
}

QCoro::Task<> PrescriptionPlayer::setInitialPlaylist() {
    auto alive = m_alive;
    // A newer rebuild takes over; this one stops at its next step.
    const quint64 generation = ++m_playlistGeneration;
    auto current = [&] { return *alive && generation == m_playlistGeneration; };
    co_await m_playlist.clear();
    if (!current())
        co_return;
    const AudioSettings settings = read(prescriptionAudioSettingsControllerProvider);
    if (settings.audioName) {
        // The exercise name is added before the form tip, so it plays first.
        co_await m_playlist.add(QString::fromStdString(m_exercise.exerciseAudioName));
        if (!current())
            co_return;
    }
    if (settings.formTips)
        co_await m_playlist.add(QString::fromStdString(m_exercise.exerciseAudioCue));
}

QCoro::Task<> PrescriptionPlayer::onSecond(int seconds) {
    auto alive = m_alive;
    // Both cues may fall on one second (a 6 or 7 second exercise): the half-way one goes first.
    if (seconds == m_exercise.recommendedDuration / 2) {
        co_await addCue(assetSoundUrl(u"assets/audio/audio-half-way.mp3"));
        if (!*alive)
            co_return;
        m_media->playAudio();
    }
    if (seconds == 3) {
        co_await addCue(assetSoundUrl(u"assets/audio/audio-countdown.mp3"));
        if (!*alive)
            co_return;
        m_media->playAudio();
    }
}

QCoro::Task<> PrescriptionPlayer::addCue(QString source) {
    auto alive = m_alive;
    // With timing cues off nothing is added, though onSecond still calls playAudio afterwards.
    if (!read(prescriptionAudioSettingsControllerProvider).timingCues)
        co_return;
    co_await m_playlist.add(source);
    if (!*alive)
        co_return;
    // The seek jumps to the cue just appended: with the name and tip at items 0 and 1, the cue is
    // item 2 and plays next.
    co_await m_media->seekAudioToItem(m_playlist.length() - 1);
}

void PrescriptionPlayer::playTimerVideo(bool restartPlaylist) {
    if (!m_timer)
        return;
    // Order matters: timer, video, an unawaited playlist rebuild when asked, then audio.
    m_timer->start();
    m_media->playVideo();
    if (restartPlaylist)
        setInitialPlaylist();
    m_media->playAudio();
    emit changed();
}

void PrescriptionPlayer::stopTimerVideo() {
    if (!m_timer)
        return;
    m_timer->stop();
    m_media->pauseVideo();
    m_media->stopAudio();
    emit changed();
}

void PrescriptionPlayer::restart() {
    if (!m_timer)
        return;
    m_media->stopAudio();
    m_timer->reset();
    // Emitted by hand so that the shown time returns to the full duration right after the reset.
    emit secondsChanged();
    m_media->seekVideoToStart();
    // The playlist starts again too, so the cues of the earlier run do not follow the first clips.
    playTimerVideo(/*restartPlaylist=*/true);
}

void PrescriptionPlayer::goToPrevious() {
    // m_leaving is set once this page starts being replaced, and from then on it also blocks
    // handOver.
    if (m_leaving)
        return;
    const auto previous = read(previousPrescriptionProvider({m_exercise.id, m_index}));
    auto *navigator = appNavigator();
    if (!previous.previousIndex || !previous.previousPrescribedExercise || !navigator)
        return;
    m_leaving = true;
    // The previous exercise's page replaces this one instead of stacking on top of it.
    navigator->pushReplacement(
        PrescriptionPage::route(previous.previousIndex, previous.previousPrescribedExercise->id));
}

void PrescriptionPlayer::playPause() {
    if (running())
        stopTimerVideo();
    else
        playTimerVideo();
}

void PrescriptionPlayer::next() {
    // Timer and media are paused before the hand-over, so nothing keeps playing under the next
    // page or the completion.
    stopTimerVideo();
    handOver();
}

void PrescriptionPlayer::toggleInstructions() {
    if (!m_timer)
        return;
    // Only the count-down stops or starts here; the video and audio are left as they are.
    if (m_timer->isRunning())
        m_timer->stop();
    else
        m_timer->start();
    m_showInstructions = !m_showInstructions;
    emit changed();
}

void PrescriptionPlayer::audioSettingsOpened() {
    // While instructions are shown the timer is already stopped, so opening or closing the sheet
    // leaves playback alone.
    if (!m_showInstructions)
        stopTimerVideo();
}

void PrescriptionPlayer::audioSettingsClosed() {
    // The playlist is rebuilt so that settings changed in the sheet take effect.
    if (!m_showInstructions)
        playTimerVideo(/*restartPlaylist=*/true);
}

void PrescriptionPlayer::handOver() {
    if (m_leaving)
        return;
    if (m_completion) {
        // The count-down's end and next in one turn complete once.
        if (m_handedOverThisTurn)
            return;
        m_handedOverThisTurn = true;
        // The zero-delay single shot clears the flag on the next event-loop turn, so a later
        // hand-over can complete again.
        QTimer::singleShot(0, this, [this] { m_handedOverThisTurn = false; });
        // The std::function is copied before the call, so a completion that calls setCompletion
        // does not replace the function while it runs.
        auto completion = m_completion;
        completion();
        return;
    }
    // Without a completion, the next exercise's preview is shown instead.
    showNextPreview();
}

QCoro::Task<> PrescriptionPlayer::showNextPreview() {
    auto *navigator = appNavigator();
    // m_previewOpen stops a second preview from being pushed while one is already showing.
    if (m_previewOpen || !navigator)
        co_return;
    const auto next = read(nextPrescriptionProvider({m_exercise.id, m_index}));
    if (!next.nextIndex || !next.nextPrescribedExercise)
        co_return;
    m_previewOpen = true;
    auto alive = m_alive;
    auto shown = navigator->push(PrescriptionPreview::route(*next.nextIndex, *next.nextPrescribedExercise));
    // m_previewOpen stays set until the push's task finishes, and is cleared only if the player
    // still exists.
    co_await std::move(shown);
    if (*alive)
        m_previewOpen = false;
}

} // namespace voqa
