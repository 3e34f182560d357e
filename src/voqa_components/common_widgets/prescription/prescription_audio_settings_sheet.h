/*
 * Points the shared audio settings sheet model at the prescription player's controller provider,
 * so the sheet shows and changes those settings.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "voqa_components/common_widgets/prescription/providers/prescription_audio_settings.h"

namespace voqa {

// What PrescriptionAudioSettingsContent shows: the prescription player's own settings.
class PrescriptionAudioSettingsModel : public voqa::workout::AudioSettingsSheetModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using voqa::workout::AudioSettingsSheetModel::AudioSettingsSheetModel;

protected:
    // The provider is kept alive, so the settings outlive each sheet.
    const state::NotifierProvider<workout::AudioSettingsController> &settingsProvider() const override {
        return prescriptionAudioSettingsControllerProvider;
    }
};

} // namespace voqa
