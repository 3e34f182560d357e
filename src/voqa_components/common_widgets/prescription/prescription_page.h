#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>

#include "platform/state/state.h"
#include "voqa_components/common_widgets/prescription/prescribed_exercise_value.h"
#include "voqa_components/routing/page_route.h"

namespace voqa {

// The player of one prescribed exercise, loaded by id. `index` is its global index in the user's
// prescriptions (none when it was not opened from the list), which finds its neighbours.
struct PrescriptionPage {
    static navigation::Route route(std::optional<int> index, std::int64_t id) {
        return pageRoute(
            "prescription", componentsQml("PrescriptionPage.qml"),
            {{"exerciseId", QVariant::fromValue<qint64>(id)}, {"prescriptionIndex", index.value_or(-1)}});
    }
};

// What PrescriptionPage shows: getPrescribedExerciseProvider(exerciseId).
class PrescriptionPageModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A QML number: exact for ids up to 2^53.
    Q_PROPERTY(double exerciseId READ exerciseIdNumber WRITE setExerciseIdNumber NOTIFY exerciseIdChanged)
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    // The exercise, handed on to the player; empty until there is one.
    Q_PROPERTY(voqa::PrescribedExerciseValue exercise READ exercise NOTIFY changed)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
public:
    using ViewModel::ViewModel;

    qint64 exerciseId() const { return m_exerciseId; }
    void setExerciseId(qint64 id);
    double exerciseIdNumber() const { return double(m_exerciseId); }
    void setExerciseIdNumber(double id) { setExerciseId(qint64(id)); }
    state::AsyncState::Value state() const { return m_state; }
    const PrescribedExerciseValue &exercise() const { return m_exercise; }
    QString videoUrl() const { return m_videoUrl; }

signals:
    void exerciseIdChanged();
    void changed();

protected:
    void rebuild() override;

private:
    qint64 m_exerciseId = 0;
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    PrescribedExerciseValue m_exercise;
    QString m_videoUrl;
};

// What PrescriptionScreen shows before the player: cachedFileProvider of the exercise's video.
class PrescriptionScreenModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::PrescribedExerciseValue exercise READ exercise WRITE setExercise NOTIFY exerciseChanged)
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
    // The cached copy of the video, empty when it is to be streamed.
    Q_PROPERTY(QString localFile READ localFile NOTIFY changed)
public:
    using ViewModel::ViewModel;

    const PrescribedExerciseValue &exercise() const { return m_exercise; }
    void setExercise(const PrescribedExerciseValue &exercise);
    state::AsyncState::Value state() const { return m_state; }
    QString localFile() const { return m_localFile; }

signals:
    void exerciseChanged();
    void changed();

protected:
    void rebuild() override;

private:
    PrescribedExerciseValue m_exercise;
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    QString m_localFile;
};

} // namespace voqa
