#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa::workout {

AudioSettings AudioSettings::copyWith(const Patch &patch) const {
    return AudioSettings{patch.audioName.value_or(audioName), patch.timingCues.value_or(timingCues),
                         patch.formTips.value_or(formTips)};
}

void AudioSettingsController::setAudioName() {
    setState(state().copyWith({.audioName = !state().audioName}));
}

void AudioSettingsController::setTimingCues() {
    setState(state().copyWith({.timingCues = !state().timingCues}));
}

void AudioSettingsController::setFormTips() {
    setState(state().copyWith({.formTips = !state().formTips}));
}

void AudioSettingsSheetModel::rebuild() {
    // One selection per flag, so a tile follows only its own flag.
    const auto &settings = settingsProvider();
    m_settings.audioName = select(settings, [](const AudioSettings &s) { return s.audioName; });
    m_settings.timingCues = select(settings, [](const AudioSettings &s) { return s.timingCues; });
    m_settings.formTips = select(settings, [](const AudioSettings &s) { return s.formTips; });
    emit changed();
}

void AudioSettingsSheetModel::setAudioName() {
    notifier(settingsProvider())->setAudioName();
}

void AudioSettingsSheetModel::setTimingCues() {
    notifier(settingsProvider())->setTimingCues();
}

void AudioSettingsSheetModel::setFormTips() {
    notifier(settingsProvider())->setFormTips();
}

} // namespace voqa::workout
