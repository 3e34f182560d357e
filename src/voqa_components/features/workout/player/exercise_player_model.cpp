#include "voqa_components/features/workout/player/exercise_player_model.h"

#include "voqa_components/common_widgets/video_player/cached_file.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa::workout {

ExercisePlayerModel::~ExercisePlayerModel() {
    m_player.reset();
}

void ExercisePlayerModel::setScreen(const SessionScreen &screen) {
    if (m_screen == screen)
        return;
    m_screen = screen;
    inputChanged();
    emit screenChanged();
}

QString ExercisePlayerModel::remainingText() const {
    const int seconds = m_player ? m_player->remainingSeconds() : m_screen.duration;
    return QString::fromStdString(toMinutesFormat(seconds));
}

QString ExercisePlayerModel::moveCounter() const {
    if (m_screen.movesToGo == 0)
        return QStringLiteral("Last move");
    return QStringLiteral("Move %1 of %2").arg(m_screen.currentNumberExercise).arg(m_screen.totalExercises);
}

void ExercisePlayerModel::rebuild() {
    if (m_player)
        return; // one player per exercise; it keeps its video once started
    if (m_screen.videoUrl.trimmed().isEmpty()) {
        // Nothing to fetch or open: the placeholder shows and the count-down still runs.
        m_fileState = voqa::state::AsyncState::Data;
        startPlayer({});
        return;
    }
    const auto file = watch(cachedFileProvider(m_screen.videoUrl));
    m_fileState = voqa::state::AsyncState::of(file);
    if (const auto *info = voqa::state::AsyncState::shownValue(file)) {
        startPlayer(*info ? (*info)->file : QString());
        return;
    }
    emit changed();
}

void ExercisePlayerModel::startPlayer(const QString &localFile) {
    // The player is ours and goes first when we go: its hooks never find us gone.
    ExercisePlayer::Hooks hooks{[this] { return read(audioSettingsControllerProvider); },
                                [this] { emit finished(); }, [this] { emit previousRequested(); }};
    m_player = std::make_unique<ExercisePlayer>(
        ExercisePlayer::Exercise{m_screen.duration, m_screen.audioNameUrl, m_screen.audioCueUrl,
                                 m_screen.currentNumberExercise},
        platformExerciseMedia(localFile, m_screen.videoUrl), read(moduleClockProvider), std::move(hooks));
    connect(m_player.get(), &ExercisePlayer::changed, this, &ExercisePlayerModel::changed);
    connect(m_player.get(), &ExercisePlayer::secondsChanged, this, &ExercisePlayerModel::changed);
    m_player->start();
    emit changed();
}

void ExercisePlayerModel::forward(void (ExercisePlayer::*op)()) {
    // Taps before the video file is there have no player to reach.
    if (m_player)
        (m_player.get()->*op)();
}

void ExercisePlayerModel::restart() {
    forward(&ExercisePlayer::restartExercise);
}

void ExercisePlayerModel::previousDoubleTap() {
    forward(&ExercisePlayer::previousDoubleTap);
}

void ExercisePlayerModel::playPause() {
    forward(&ExercisePlayer::playPause);
}

void ExercisePlayerModel::next() {
    forward(&ExercisePlayer::next);
}

void ExercisePlayerModel::toggleInstructions() {
    forward(&ExercisePlayer::toggleInstructions);
}

void ExercisePlayerModel::openAudioSettings() {
    forward(&ExercisePlayer::openAudioSettings);
}

void ExercisePlayerModel::closeAudioSettings() {
    forward(&ExercisePlayer::closeAudioSettings);
}

void ExercisePlayerModel::openLeaveDialog() {
    forward(&ExercisePlayer::openLeaveDialog);
}

void ExercisePlayerModel::stay() {
    forward(&ExercisePlayer::stay);
}

} // namespace voqa::workout
