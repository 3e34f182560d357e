#pragma once

// The prescription player's own audio settings: the same kind of value as the workout player's, kept
// apart from it.

#include "platform/state/state.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa {

using workout::AudioSettings;

// Starts with all three flags on and lives as long as the module; it flips flags exactly as the workout
// player's controller does, on a state of its own.
using PrescriptionAudioSettingsController = workout::AudioSettingsController;

inline const state::NotifierProvider<PrescriptionAudioSettingsController>
    prescriptionAudioSettingsControllerProvider("prescriptionAudioSettingsControllerProvider",
                                                state::Lifetime::KeepAlive);

} // namespace voqa
