/*
 * Drives the player of one prescribed exercise. QML sets the exercise, local file, index and
 * handsOverEnd, then componentComplete hands the duration, audio and video to the base player.
 * Neighbours come from the previous and next prescription providers, keyed by id and index. At the
 * end it either emits ended or pushes a preview of the next prescription. Previous replaces this
 * page with the earlier one. m_leaving and m_previewOpen stop a second navigation from starting.
 */
#include "voqa_components/common_widgets/prescription/prescription_player.h"

#include "voqa_components/common_widgets/prescription/prescription_page.h"
#include "voqa_components/common_widgets/prescription/prescription_preview.h"
#include "voqa_components/common_widgets/prescription/providers/prescription_audio_settings.h"
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

PrescriptionPlayer::PrescriptionPlayer(QObject *parent)
    : ExercisePlayerViewModel(prescriptionAudioSettingsControllerProvider, kBehaviour, parent) {}

void PrescriptionPlayer::setExercise(const PrescribedExerciseValue &exercise) {
    if (m_exercise == exercise.exercise)
        return;
    m_exercise = exercise.exercise;
    emit exerciseChanged();
}

void PrescriptionPlayer::setLocalFile(const QString &file) {
    if (m_localFile == file)
        return;
    m_localFile = file;
    emit localFileChanged();
}

void PrescriptionPlayer::setIndex(int index) {
    // Negative indices, such as QML's -1, become none, so neighbour look-ups answer empty.
    const std::optional<int> next = index >= 0 ? std::optional<int>(index) : std::nullopt;
    if (m_index == next)
        return;
    m_index = next;
    emit indexChanged();
}

void PrescriptionPlayer::setHandsOverEnd(bool handsOver) {
    if (m_handsOverEnd == handsOver)
        return;
    m_handsOverEnd = handsOver;
    emit handsOverEndChanged();
}

QStringList PrescriptionPlayer::cues() const {
    QStringList labels;
    for (const auto &cue : m_exercise.exerciseCues)
        labels << shownText(cue.label, ShownLength::Description);
    return labels;
}

bool PrescriptionPlayer::hasPrevious() const {
    // No previous is offered until the base player has started.
    if (!started())
        return false;
    const auto previous = container().read(previousPrescriptionProvider({m_exercise.id, m_index}));
    return previous.previousIndex && previous.previousPrescribedExercise;
}

void PrescriptionPlayer::componentComplete() {
    ViewModel::componentComplete();
    // Runs after the base completion, with the properties QML set beforehand; the duration is
    // truncated to whole seconds.
    startPlayer({int(m_exercise.recommendedDuration), QString::fromStdString(m_exercise.exerciseAudioName),
                 QString::fromStdString(m_exercise.exerciseAudioCue)},
                m_localFile, QString::fromStdString(m_exercise.exerciseVideo));
}

void PrescriptionPlayer::goToPrevious() {
    if (m_leaving)
        return;
    const auto previous = read(previousPrescriptionProvider({m_exercise.id, m_index}));
    const navigation::PageNavigator page = pageNavigator(*this);
    if (!previous.previousIndex || !previous.previousPrescribedExercise || !page.isActive())
        return;
    // Set before the push, so a second tap, or the exercise ending meanwhile, does nothing.
    m_leaving = true;
    page.pushReplacement(
        PrescriptionPage::route(previous.previousIndex, previous.previousPrescribedExercise->id));
}

void PrescriptionPlayer::exerciseEnded() {
    if (m_leaving)
        return;
    if (m_handsOverEnd) {
        emit ended();
        return;
    }
    showNextPreview();
}

QCoro::Task<> PrescriptionPlayer::showNextPreview() {
    const navigation::PageNavigator page = pageNavigator(*this);
    // An open preview or an inactive page stops here, so repeated ends push at most one preview.
    if (m_previewOpen || !page.isActive())
        co_return;
    const auto next = read(nextPrescriptionProvider({m_exercise.id, m_index}));
    if (!next.nextIndex || !next.nextPrescribedExercise)
        co_return;
    m_previewOpen = true;
    // The await may outlive this object; the token tells whether m_previewOpen may still be reset
    // once the preview closes.
    const state::AliveToken alive = aliveToken();
    auto shown = page.push(PrescriptionPreview::route(*next.nextIndex, *next.nextPrescribedExercise));
    co_await std::move(shown);
    if (alive)
        m_previewOpen = false;
}

} // namespace voqa
