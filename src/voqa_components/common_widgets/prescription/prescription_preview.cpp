/*
 * Runs the preview dialog of the next prescription. rebuild starts a five-second countdown once,
 * and each second refreshes the time text. At the end, as with the next arrow, it pops the dialog
 * and replaces the player beneath with that prescription's page. The back arrow only pops. m_done
 * lets only the first of these act, and alive tokens keep timer callbacks from touching a
 * destroyed preview.
 */
#include "voqa_components/common_widgets/prescription/prescription_preview.h"

#include "voqa_components/common_widgets/prescription/prescription_page.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa {

navigation::Route PrescriptionPreview::route(int index, const api::PrescribedExercise &exercise) {
    navigation::Route r =
        pageRoute("prescription-preview", componentsQml("PrescriptionPreviewDialog.qml"),
                  {{"exercise", QVariant::fromValue(PrescribedExerciseValue(exercise))}, {"index", index}});
    // A tap outside the dialog does not close it.
    r.dialog = true;
    r.barrierDismissible = false;
    return r;
}

PrescriptionPreview::PrescriptionPreview(QObject *parent) : ViewModel(parent) {}

PrescriptionPreview::~PrescriptionPreview() {
    endAlive();
}

void PrescriptionPreview::setExercise(const PrescribedExerciseValue &exercise) {
    m_exercise = exercise.exercise;
    emit exerciseChanged();
}

void PrescriptionPreview::setIndex(int index) {
    if (m_index == index)
        return;
    m_index = index;
    emit indexChanged();
}

QString PrescriptionPreview::timeText() const {
    // Before the timer exists this shows the full wait: 5000 ms gives 5 seconds, formatted as
    // minutes.
    return QString::fromStdString(toMinutesFormat(m_timer ? m_timer->remainingSeconds() : kWaitMs / 1000));
}

void PrescriptionPreview::rebuild() {
    // A later rebuild keeps the running timer.
    if (m_timer)
        return;
    media::CountdownTimer::Actions actions;
    actions.onSecondChanged = [this, alive = aliveToken()](int) {
        if (alive)
            emit secondsChanged();
    };
    actions.onEnded = [this, alive = aliveToken()] {
        if (alive)
            goToNextPrescription();
    };
    m_timer = std::make_unique<media::CountdownTimer>(kWaitMs, std::move(actions), read(moduleClockProvider));
    m_timer->start();
}

void PrescriptionPreview::goToNextPrescription() {
    if (m_done)
        return;
    m_done = true;
    if (m_timer)
        m_timer->stop();
    // The player this preview was shown over gives its place to the next one.
    const navigation::PageNavigator player = pageNavigator(*this).page();
    if (!pageNavigator(*this).isActive())
        return;
    const auto id = m_exercise.id;
    const int index = m_index;
    // Popping may destroy this object: nothing of it is used afterwards.
    pageNavigator(*this).pop();
    player.pushReplacement(PrescriptionPage::route(index, id));
}

void PrescriptionPreview::back() {
    if (m_done)
        return;
    m_done = true;
    if (m_timer)
        m_timer->stop();
    pageNavigator(*this).pop();
}

} // namespace voqa
