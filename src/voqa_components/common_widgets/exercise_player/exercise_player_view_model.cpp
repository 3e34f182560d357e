/*
 * Holds one ExercisePlayerCore for a player page and exposes its state to QML. Before startPlayer
 * every getter falls back to a neutral value: Opening, no controller, not playing, the planned
 * duration, an empty playlist. startPlayer builds the core from three provider reads: the media
 * factory, the module clock and the audio settings. It then relays the core's two signals as this
 * object's own. Every control goes through forward, so taps before start are dropped.
 */
#include "voqa_components/common_widgets/exercise_player/exercise_player_view_model.h"

#include "voqa_components/services/module_clock.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa {

ExercisePlayerViewModel::ExercisePlayerViewModel(const SettingsProvider &settings,
                                                 ExercisePlayerCore::Behaviour behaviour, QObject *parent)
    : ViewModel(parent), m_settings(settings), m_behaviour(behaviour) {}

ExercisePlayerViewModel::~ExercisePlayerViewModel() {
    // Before anything else of ours: the core ends its own waits first, so its hooks never run again.
    m_core.reset();
}

QString ExercisePlayerViewModel::timeText() const {
    // Before the core exists the page's plannedSeconds stands in for the remaining time.
    return QString::fromStdString(toMinutesFormat(m_core ? m_core->remainingSeconds() : plannedSeconds()));
}

const media::AudioPlaylist &ExercisePlayerViewModel::playlist() const {
    // One shared empty playlist, so the returned reference stays valid before any core exists.
    static const media::AudioPlaylist none;
    return m_core ? m_core->playlist() : none;
}

void ExercisePlayerViewModel::startPlayer(const ExercisePlayerCore::Exercise &exercise,
                                          const QString &localFile, const QString &url) {
    if (m_core)
        return;
    // Settings are read on every call, so a change reaches the next playlist rebuild or cue. The
    // end of the exercise goes to the page through exerciseEnded.
    ExercisePlayerCore::Hooks hooks{[this] { return read(m_settings); }, [this] { exerciseEnded(); }};
    // The factory is read once, at start: a test that called ExerciseMediaSource::use before this
    // gets its own media here.
    const MakeExerciseMedia makeMedia = read(exerciseMediaProvider);
    m_core = std::make_unique<ExercisePlayerCore>(exercise, m_behaviour, makeMedia(localFile, url),
                                                  read(moduleClockProvider), std::move(hooks));
    connect(m_core.get(), &ExercisePlayerCore::secondsChanged, this,
            &ExercisePlayerViewModel::secondsChanged);
    connect(m_core.get(), &ExercisePlayerCore::changed, this, &ExercisePlayerViewModel::changed);
    m_core->start();
    // Emitted after start because bindings made while m_core was null must re-read every property.
    emit changed();
    emit secondsChanged();
}

void ExercisePlayerViewModel::forward(void (ExercisePlayerCore::*op)()) {
    // Taps before the player starts have nothing to reach.
    if (m_core)
        (m_core.get()->*op)();
}

void ExercisePlayerViewModel::restart() {
    forward(&ExercisePlayerCore::restartExercise);
}

void ExercisePlayerViewModel::playPause() {
    forward(&ExercisePlayerCore::playPause);
}

void ExercisePlayerViewModel::next() {
    forward(&ExercisePlayerCore::next);
}

void ExercisePlayerViewModel::toggleInstructions() {
    forward(&ExercisePlayerCore::toggleInstructions);
}

void ExercisePlayerViewModel::openAudioSettings() {
    forward(&ExercisePlayerCore::openAudioSettings);
}

void ExercisePlayerViewModel::closeAudioSettings() {
    forward(&ExercisePlayerCore::closeAudioSettings);
}

} // namespace voqa
