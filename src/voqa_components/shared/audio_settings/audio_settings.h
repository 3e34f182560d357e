#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "platform/json/value_model.h"
#include "platform/state/state.h"
#include "platform/state/view_model.h"

namespace voqa::workout {

using voqa::operator<<;

// Which sounds an exercise player adds to its playlist. Kept in memory only.
struct AudioSettings {
    bool audioName = true;  // the exercise's name clip first
    bool timingCues = true; // the half-way and final-seconds sounds
    bool formTips = true;   // the form-tip clip after the name

    struct Patch {
        std::optional<bool> audioName{};
        std::optional<bool> timingCues{};
        std::optional<bool> formTips{};
    };
    AudioSettings copyWith(const Patch &patch) const;
    // An equal copy (a default argument cannot build a Patch inside its class).
    AudioSettings copyWith() const { return *this; }

    static constexpr std::string_view typeName = "AudioSettings";
    static constexpr auto fields() {
        using T = AudioSettings;
        return std::tuple{json::localField("audioName", &T::audioName),
                          json::localField("timingCues", &T::timingCues),
                          json::localField("formTips", &T::formTips)};
    }
    VOQA_VALUE_MEMBERS(AudioSettings)
};

// An exercise player's preferences: each setter flips its flag. The workout player and the prescription
// player each keep their own, under their own provider.
class AudioSettingsController : public state::Notifier<AudioSettings> {
public:
    AudioSettings build() override { return AudioSettings{}; }
    void setAudioName();
    void setTimingCues();
    void setFormTips();
};

// Kept for the module's life, so the choices survive leaving the player and the session.
inline const state::NotifierProvider<AudioSettingsController>
    audioSettingsControllerProvider("audioSettingsControllerProvider", state::Lifetime::KeepAlive);

// A settings sheet's side: each flag watched on its own, each tap flipping the stored flag of the
// settings the sheet shows.
class AudioSettingsSheetModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool audioName READ audioName NOTIFY changed)
    Q_PROPERTY(bool timingCues READ timingCues NOTIFY changed)
    Q_PROPERTY(bool formTips READ formTips NOTIFY changed)
public:
    using voqa::state::ViewModel::ViewModel;

    bool audioName() const { return m_settings.audioName; }
    bool timingCues() const { return m_settings.timingCues; }
    bool formTips() const { return m_settings.formTips; }

    Q_INVOKABLE void setAudioName();
    Q_INVOKABLE void setTimingCues();
    Q_INVOKABLE void setFormTips();

signals:
    void changed();

protected:
    virtual const state::NotifierProvider<AudioSettingsController> &settingsProvider() const = 0;
    void rebuild() override;

private:
    AudioSettings m_settings;
};

// The workout player's sheet.
class AudioSettingsModel : public voqa::workout::AudioSettingsSheetModel {
    Q_OBJECT
    QML_ELEMENT
public:
    using voqa::workout::AudioSettingsSheetModel::AudioSettingsSheetModel;

protected:
    const state::NotifierProvider<AudioSettingsController> &settingsProvider() const override {
        return audioSettingsControllerProvider;
    }
};

} // namespace voqa::workout
