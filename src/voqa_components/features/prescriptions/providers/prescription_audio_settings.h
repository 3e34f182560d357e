#pragma once

// The prescription player's own audio settings: the same kind of value as the workout player's, kept
// apart from it.

#include "platform/state/state.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa {

using workout::AudioSettings;

// Each setter flips one flag; starts with all three on and lives as long as the module.
class PrescriptionAudioSettingsController : public state::Notifier<AudioSettings> {
public:
    AudioSettings build() override { return AudioSettings{}; }
    void setAudioName();
    void setTimingCues();
    void setFormTips();
};

inline const state::NotifierProvider<PrescriptionAudioSettingsController>
    prescriptionAudioSettingsControllerProvider("prescriptionAudioSettingsControllerProvider",
                                                state::Lifetime::KeepAlive);

} // namespace voqa
