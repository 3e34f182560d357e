/*
 * Two view models feed the prescription page. One loads the exercise by id. The other looks up a
 * cached copy of its video before the player starts. Each setter stores its input, emits its
 * signal and calls inputChanged(). Each rebuild watches its provider and republishes state and
 * data with a single changed signal.
 */
#include "voqa_components/common_widgets/prescription/prescription_page.h"

#include "voqa_components/common_widgets/prescription/providers/prescribed_exercise_provider.h"
#include "voqa_components/common_widgets/video_player/cached_file.h"

namespace voqa {

// Equal ids return early, so no signals fire.
void PrescriptionPageModel::setExerciseId(qint64 id) {
    if (m_exerciseId == id)
        return;
    m_exerciseId = id;
    emit exerciseIdChanged();
    inputChanged();
}

void PrescriptionPageModel::rebuild() {
    const auto value = watch(getPrescribedExerciseProvider(m_exerciseId));
    // Any loading, a reload too, shows the loading view.
    const api::PrescribedExercise *exercise = value.isLoading() ? nullptr : value.valueOrNull();
    m_state = state::AsyncState::of(value, state::AsyncState::Refresh::ShowsLoading);
    // With no exercise both fields are cleared, so a reload also hides the previous exercise.
    m_exercise = exercise ? PrescribedExerciseValue(*exercise) : PrescribedExerciseValue();
    m_videoUrl = exercise ? QString::fromStdString(exercise->exerciseVideo) : QString();
    emit changed();
}

void PrescriptionScreenModel::setExercise(const PrescribedExerciseValue &exercise) {
    if (m_exercise == exercise)
        return;
    m_exercise = exercise;
    emit exerciseChanged();
    inputChanged();
}

void PrescriptionScreenModel::rebuild() {
    const QString url = QString::fromStdString(m_exercise.exercise.exerciseVideo);
    const auto value = watch(cachedFileProvider(url));
    // The look-up refreshes once the cache has the file; the player already shown keeps its video.
    const std::optional<cache::FileInfo> *info = state::AsyncState::shownValue(value);
    m_state = state::AsyncState::of(value);
    // Empty on a miss or failure, which means streaming, until the refreshed look-up finds the
    // file.
    m_localFile = info && *info ? (*info)->file : QString();
    emit changed();
}

} // namespace voqa
