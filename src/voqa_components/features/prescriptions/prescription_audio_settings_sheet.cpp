/*
 * Mirrors the three audio-setting flags of the prescription player for the settings sheet, and
 * forwards the sheet's taps to the settings controller. rebuild selects each flag through its own
 * selector, so the model follows changes in each of them. The setters call the controller's
 * no-argument setters, so what happens to the stored value is decided there.
 */
#include "voqa_components/features/prescriptions/prescription_audio_settings_sheet.h"

#include "voqa_components/features/prescriptions/providers/prescription_audio_settings.h"

namespace voqa {

namespace {
bool audioNameOf(const AudioSettings &s) {
    return s.audioName;
}
bool timingCuesOf(const AudioSettings &s) {
    return s.timingCues;
}
bool formTipsOf(const AudioSettings &s) {
    return s.formTips;
}
} // namespace

void PrescriptionAudioSettingsModel::rebuild() {
    // Three separate selects rather than one copy of the whole settings value, one selector
    // function per flag.
    m_audioName = select(prescriptionAudioSettingsControllerProvider, &audioNameOf);
    m_timingCues = select(prescriptionAudioSettingsControllerProvider, &timingCuesOf);
    m_formTips = select(prescriptionAudioSettingsControllerProvider, &formTipsOf);
    emit changed();
}

void PrescriptionAudioSettingsModel::setAudioName() {
    // No value is passed: the tile's reported state is not used here.
    notifier(prescriptionAudioSettingsControllerProvider)->setAudioName();
}
void PrescriptionAudioSettingsModel::setTimingCues() {
    notifier(prescriptionAudioSettingsControllerProvider)->setTimingCues();
}
void PrescriptionAudioSettingsModel::setFormTips() {
    notifier(prescriptionAudioSettingsControllerProvider)->setFormTips();
}

} // namespace voqa
