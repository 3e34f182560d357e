#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/state/state.h"

namespace voqa {

// What PrescriptionAudioSettingsContent shows: the three flags of the prescription player's settings,
// each watched on its own. A tile's change flips the stored flag, whatever value the tile reports.
class PrescriptionAudioSettingsModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool audioName READ audioName NOTIFY changed)
    Q_PROPERTY(bool timingCues READ timingCues NOTIFY changed)
    Q_PROPERTY(bool formTips READ formTips NOTIFY changed)
public:
    using ViewModel::ViewModel;

    bool audioName() const { return m_audioName; }
    bool timingCues() const { return m_timingCues; }
    bool formTips() const { return m_formTips; }

    Q_INVOKABLE void setAudioName();
    Q_INVOKABLE void setTimingCues();
    Q_INVOKABLE void setFormTips();

signals:
    void changed();

protected:
    void rebuild() override;

private:
    bool m_audioName = true;
    bool m_timingCues = true;
    bool m_formTips = true;
};

} // namespace voqa
