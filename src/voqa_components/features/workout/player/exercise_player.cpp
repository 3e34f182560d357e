#include "voqa_components/features/workout/player/exercise_player.h"

namespace voqa::workout {

namespace {

ExercisePlayerCore::Hooks coreHooks(const ExercisePlayer::Hooks &hooks) {
    return {[settings = hooks.settings] {
                const AudioSettings s = settings();
                return ExerciseSounds{.name = s.audioName, .timingCues = s.timingCues, .formTip = s.formTips};
            },
            hooks.finished};
}

} // namespace

ExercisePlayer::ExercisePlayer(Exercise exercise, std::unique_ptr<ExerciseMedia> media,
                               std::shared_ptr<media::CountdownClock> clock, Hooks hooks, QObject *parent)
    : ExercisePlayerCore({exercise.duration, exercise.audioNameUrl, exercise.audioCueUrl}, kBehaviour,
                         std::move(media), std::move(clock), coreHooks(hooks), parent),
      m_number(exercise.currentNumberExercise), m_previous(std::move(hooks.previous)) {}

void ExercisePlayer::previousDoubleTap() {
    if (m_number <= 1 || handedOver())
        return;
    stopTimerVideo();
    handOver(m_previous);
}

} // namespace voqa::workout
