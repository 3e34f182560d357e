#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "platform/state/async_state.h"
#include "voqa_components/common_widgets/exercise_player/exercise_player_view_model.h"
#include "voqa_components/features/workout/session_screen.h"

namespace voqa::workout {

// One exercise of a session under the workout audio settings: waits for the video file from the cache,
// then plays the exercise until the screen goes. The count-down starts when the screen opens; the player
// hands over to the session once, at the end of its count-down, on next or on a double tap on previous.
class ExercisePlayerModel : public voqa::ExercisePlayerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::workout::SessionScreen screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(voqa::state::AsyncState::Value fileState READ fileState NOTIFY changed)
    Q_PROPERTY(QString moveCounter READ moveCounter NOTIFY screenChanged)
    Q_PROPERTY(QString title READ title NOTIFY screenChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY screenChanged)
public:
    static constexpr ExercisePlayerCore::Behaviour kBehaviour{.countDownWhileVideoOpens = true,
                                                              .audioErrorEndsSetUp = true,
                                                              .handOver =
                                                                  ExercisePlayerCore::HandOver::OnceForGood};

    explicit ExercisePlayerModel(QObject *parent = nullptr);

    SessionScreen screen() const { return m_screen; }
    void setScreen(const SessionScreen &screen);

    voqa::state::AsyncState::Value fileState() const { return m_fileState; }
    QString moveCounter() const;
    QString title() const { return m_screen.currentBlocName.toUpper(); }
    // Absent for the first exercise of the session.
    bool hasPrevious() const { return m_screen.currentNumberExercise > 1; }

    Q_INVOKABLE void previousDoubleTap();
    // The leave dialog: opening pauses, "Stay and Finish" resumes with the playlist kept.
    Q_INVOKABLE void openLeaveDialog();
    Q_INVOKABLE void stay();

signals:
    void screenChanged();
    // The exercise is over (count-down end or next): the session moves on.
    void finished();
    // A double tap on previous: the session goes back one exercise.
    void previousRequested();

protected:
    void rebuild() override;
    void exerciseEnded() override { emit finished(); }
    int plannedSeconds() const override { return m_screen.duration; }

private:
    void start(const QString &localFile);

    SessionScreen m_screen;
    voqa::state::AsyncState::Value m_fileState = voqa::state::AsyncState::Loading;
};

} // namespace voqa::workout
