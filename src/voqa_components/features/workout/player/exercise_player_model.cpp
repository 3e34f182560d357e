/*
 * Binds a session screen to one exercise player. Setting a different screen triggers rebuild,
 * which waits for the exercise video in the file cache and then starts a single player. The
 * previous tap and the leave dialog reach that player through core() and do nothing before it
 * exists.
 */
#include "voqa_components/features/workout/player/exercise_player_model.h"

#include "voqa_components/common_widgets/video_player/cached_file.h"

namespace voqa::workout {

ExercisePlayerModel::ExercisePlayerModel(QObject *parent)
    : ExercisePlayerViewModel(audioSettingsControllerProvider, kBehaviour, parent) {}

// An equal screen is ignored, so setting the same value again neither rebuilds nor re-emits.
void ExercisePlayerModel::setScreen(const SessionScreen &screen) {
    if (m_screen == screen)
        return;
    m_screen = screen;
    inputChanged();
    emit screenChanged();
    emit secondsChanged();
}

// movesToGo of 0 gives "Last move"; otherwise exercise 2 of 8 reads "Move 2 of 8".
QString ExercisePlayerModel::moveCounter() const {
    if (m_screen.movesToGo == 0)
        return QStringLiteral("Last move");
    return QStringLiteral("Move %1 of %2").arg(m_screen.currentNumberExercise).arg(m_screen.totalExercises);
}

// While the cache is still loading, this only updates fileState and emits changed; no player is
// started.
void ExercisePlayerModel::rebuild() {
    if (core())
        return; // one player per exercise; it keeps its video once started
    if (m_screen.videoUrl.trimmed().isEmpty()) {
        // Nothing to fetch or open: the placeholder shows and the count-down still runs.
        m_fileState = voqa::state::AsyncState::Data;
        start({});
        return;
    }
    const auto file = watch(cachedFileProvider(m_screen.videoUrl));
    m_fileState = voqa::state::AsyncState::of(file);
    if (const auto *info = voqa::state::AsyncState::shownValue(file)) {
        // A shown value without file info starts the player with an empty local file.
        start(*info ? (*info)->file : QString());
        return;
    }
    emit changed();
}

void ExercisePlayerModel::start(const QString &localFile) {
    startPlayer({m_screen.duration, m_screen.audioNameUrl, m_screen.audioCueUrl}, localFile,
                m_screen.videoUrl);
}

void ExercisePlayerModel::previousDoubleTap() {
    ExercisePlayerCore *player = core();
    // Stops the media before handing over, and the handover emits previousRequested instead of
    // finished.
    if (!player || !hasPrevious() || player->handedOver())
        return;
    player->stopTimerVideo();
    player->handOver([this] { emit previousRequested(); });
}

void ExercisePlayerModel::openLeaveDialog() {
    if (ExercisePlayerCore *player = core())
        player->stopTimerVideo();
}

void ExercisePlayerModel::stay() {
    if (ExercisePlayerCore *player = core())
        player->playTimerVideo();
}

} // namespace voqa::workout
