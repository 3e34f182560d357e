/*
 * Each setter toggles one audio flag of the prescription player, replacing the state with a copy
 * in which only that flag is inverted.
 */
#include "voqa_components/features/prescriptions/providers/prescription_audio_settings.h"

namespace voqa {

void PrescriptionAudioSettingsController::setAudioName() {
    setState(state().copyWith({.audioName = !state().audioName}));
}
void PrescriptionAudioSettingsController::setTimingCues() {
    setState(state().copyWith({.timingCues = !state().timingCues}));
}
void PrescriptionAudioSettingsController::setFormTips() {
    setState(state().copyWith({.formTips = !state().formTips}));
}

} // namespace voqa
