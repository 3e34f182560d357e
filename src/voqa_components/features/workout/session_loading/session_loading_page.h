#pragma once

// From a chosen session to the start of play: the loading page shows the generation and gives way to
// the overview, whose "Get Started" counts the start and opens the session.

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/routing/page_route.h"
#include "workout_repository/workout.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace voqa::workout {

struct SessionLoadingPage {
    static navigation::Route route() {
        return pageRoute("buildr-session-loading", componentsQml("SessionLoadingPage.qml"));
    }
};

struct SessionDetailsPage {
    static navigation::Route route() {
        return pageRoute("buildr-session-overview", componentsQml("SessionDetailsPage.qml"));
    }
};

// Exercise slots over all blocks, each block once whatever its repetitions; 0 unless the generated
// workout is there (also while it is generated again).
std::int64_t totalWorkoutExercisesCount(state::Ref &ref);

inline const state::Provider<std::int64_t>
    totalWorkoutExercisesCountProvider("totalWorkoutExercisesCountProvider", state::Lifetime::AutoDispose,
                                       totalWorkoutExercisesCount);

class SessionLoadingModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY stateChanged)
public:
    explicit SessionLoadingModel(QObject *parent = nullptr) : voqa::state::ViewModel(parent) {}
    state::AsyncState::Value state() const { return m_state; }

signals:
    void stateChanged();

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    bool m_listening = false;
    bool m_replaced = false;
};

// One row of the overview's block list: a block's heading, or one of its exercises.
struct OverviewRow {
    Q_GADGET
    Q_PROPERTY(bool heading MEMBER heading)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(QString videoUrl MEMBER videoUrl)
    Q_PROPERTY(bool lastOfBlock MEMBER lastOfBlock)
public:
    bool heading = false;
    QString text;
    QString imageUrl;
    QString videoUrl;
    bool lastOfBlock = false;

    bool operator==(const OverviewRow &) const = default;
};

class SessionDetailsModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // False only when the generation failed again after the overview opened: no workout to show.
    Q_PROPERTY(bool hasWorkout READ hasWorkout NOTIFY changed)
    Q_PROPERTY(QString areaOfBody READ areaOfBody NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString exercisesText READ exercisesText NOTIFY changed)
    Q_PROPERTY(QString modality READ modality NOTIFY changed)
    Q_PROPERTY(QString equipmentText READ equipmentText NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *rows READ rows CONSTANT)
public:
    explicit SessionDetailsModel(QObject *parent = nullptr);

    bool hasWorkout() const { return m_hasWorkout; }
    QString areaOfBody() const { return m_areaOfBody; }
    QString name() const { return m_name; }
    QString durationText() const { return m_durationText; }
    QString exercisesText() const { return m_exercisesText; }
    QString modality() const { return m_modality; }
    QString equipmentText() const { return m_equipmentText; }
    QString description() const { return m_description; }
    state::ListModel *rows() const { return m_rows; }

    // Counts a started workout and opens the session.
    Q_INVOKABLE void getStarted();

signals:
    void changed();

protected:
    void rebuild() override;

private:
    bool m_hasWorkout = false;
    QString m_areaOfBody;
    QString m_name;
    QString m_durationText;
    QString m_exercisesText;
    QString m_modality;
    QString m_equipmentText;
    QString m_description;
    state::GadgetListModel<OverviewRow> *m_rows;
};

} // namespace voqa::workout
