#include "voqa_components/common_widgets/prescription/prescription_player.h"

#include "voqa_components/common_widgets/prescription/prescription_page.h"
#include "voqa_components/common_widgets/prescription/prescription_preview.h"
#include "voqa_components/common_widgets/prescription/providers/prescription_audio_settings.h"
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa {

PrescriptionPlayer::PrescriptionPlayer(QObject *parent) : ViewModel(parent) {}

PrescriptionPlayer::~PrescriptionPlayer() {
    // The core's hooks reach into this player: it goes first.
    m_core.reset();
}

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

QString PrescriptionPlayer::timeText() const {
    const qint64 seconds = m_core ? m_core->remainingSeconds() : m_exercise.recommendedDuration;
    return QString::fromStdString(toMinutesFormat(seconds));
}

PrescriptionPlayer::VideoState PrescriptionPlayer::videoState() const {
    switch (m_core ? m_core->videoState() : ExercisePlayerCore::VideoState::Opening) {
    case ExercisePlayerCore::VideoState::Ready:
        return VideoState::Ready;
    case ExercisePlayerCore::VideoState::Unavailable:
        return VideoState::Unavailable;
    case ExercisePlayerCore::VideoState::Opening:
        break;
    }
    return VideoState::Opening;
}

const media::AudioPlaylist &PrescriptionPlayer::playlist() const {
    static const media::AudioPlaylist none;
    return m_core ? m_core->playlist() : none;
}

bool PrescriptionPlayer::hasPrevious() const {
    if (!started())
        return false;
    const auto previous = container().read(previousPrescriptionProvider({m_exercise.id, m_index}));
    return previous.previousIndex && previous.previousPrescribedExercise;
}

void PrescriptionPlayer::componentComplete() {
    ViewModel::componentComplete();
    if (m_core)
        return;
    const ExerciseDevices &devices = ExerciseDevices::current();
    ExercisePlayerCore::Hooks hooks{[this] {
                                        const AudioSettings s = read(prescriptionAudioSettingsControllerProvider);
                                        return ExerciseSounds{.name = s.audioName,
                                                              .timingCues = s.timingCues,
                                                              .formTip = s.formTips};
                                    },
                                    [this] { handOver(); }};
    m_core = std::make_unique<ExercisePlayerCore>(
        ExercisePlayerCore::Exercise{int(m_exercise.recommendedDuration),
                                     QString::fromStdString(m_exercise.exerciseAudioName),
                                     QString::fromStdString(m_exercise.exerciseAudioCue)},
        kBehaviour, devices.makeMedia(m_localFile, QString::fromStdString(m_exercise.exerciseVideo)),
        devices.clock, std::move(hooks));
    connect(m_core.get(), &ExercisePlayerCore::secondsChanged, this, &PrescriptionPlayer::secondsChanged);
    connect(m_core.get(), &ExercisePlayerCore::changed, this, &PrescriptionPlayer::changed);
    m_core->start();
}

void PrescriptionPlayer::restart() {
    if (m_core)
        m_core->restartExercise();
}

void PrescriptionPlayer::goToPrevious() {
    if (m_leaving)
        return;
    const auto previous = read(previousPrescriptionProvider({m_exercise.id, m_index}));
    const navigation::PageNavigator page = pageNavigator(*this);
    if (!previous.previousIndex || !previous.previousPrescribedExercise || !page.isActive())
        return;
    m_leaving = true;
    page.pushReplacement(
        PrescriptionPage::route(previous.previousIndex, previous.previousPrescribedExercise->id));
}

void PrescriptionPlayer::playPause() {
    if (m_core)
        m_core->playPause();
}

void PrescriptionPlayer::next() {
    if (m_core)
        m_core->next();
}

void PrescriptionPlayer::toggleInstructions() {
    if (m_core)
        m_core->toggleInstructions();
}

void PrescriptionPlayer::audioSettingsOpened() {
    if (m_core)
        m_core->openAudioSettings();
}

void PrescriptionPlayer::audioSettingsClosed() {
    if (m_core)
        m_core->closeAudioSettings();
}

void PrescriptionPlayer::handOver() {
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
    if (m_previewOpen || !page.isActive())
        co_return;
    const auto next = read(nextPrescriptionProvider({m_exercise.id, m_index}));
    if (!next.nextIndex || !next.nextPrescribedExercise)
        co_return;
    m_previewOpen = true;
    const state::AliveToken alive = aliveToken();
    auto shown = page.push(PrescriptionPreview::route(*next.nextIndex, *next.nextPrescribedExercise));
    co_await std::move(shown);
    if (alive)
        m_previewOpen = false;
}

} // namespace voqa
