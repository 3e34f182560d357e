#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "platform/state/view_model.h"
#include "voqa_components/features/workout/session/workout_session_state.h"
#include "voqa_components/features/workout/session_screen.h"
#include "voqa_components/routing/page_route.h"

namespace voqa::workout {

// The page on which a generated workout is played, screen after screen. It plays the workout the
// loading controller holds, so it takes no arguments.
struct SessionExercisesPage {
    static navigation::Route route() {
        return pageRoute("workout-session-screen", componentsQml("SessionExercisesPage.qml"));
    }
};

// The session page's side: the screen of the controller's state, and the screens' taps turned into
// the controller's moves. Each tap names the exercise its screen shows; a tap meant for a screen that
// has already been replaced (a count-down end and a tap in the same turn) does nothing.
class SessionPageModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind NOTIFY screenChanged)
    Q_PROPERTY(int screenKey READ screenKey NOTIFY screenChanged)
    Q_PROPERTY(voqa::workout::SessionScreen screen READ screen NOTIFY screenChanged)
public:
    enum Kind { Phase, ComingUp, Exercise, Complete, Failed };
    Q_ENUM(Kind)

    using voqa::state::ViewModel::ViewModel;

    Kind kind() const { return m_kind; }
    // Changes with every new state, so a screen is built afresh even after a state of its own kind.
    int screenKey() const { return m_screenKey; }
    SessionScreen screen() const { return m_screen; }

    // The phase screen's next (or count-down end) and back; back on the phase of the first exercise
    // leaves the page.
    Q_INVOKABLE void phaseNext();
    Q_INVOKABLE void phaseBack();
    Q_INVOKABLE void comingUpNext(int currentNumberExercise);
    Q_INVOKABLE void comingUpBack(int currentNumberExercise);
    // The end of exercise `currentNumberExercise` (count-down end or next).
    Q_INVOKABLE void exerciseFinished(int currentNumberExercise);
    Q_INVOKABLE void exercisePrevious(int currentNumberExercise);
    // The completion screen's close: the session page and the overview beneath it.
    Q_INVOKABLE void close();

signals:
    void screenChanged();

protected:
    void rebuild() override;

private:
    template <typename V> std::optional<V> shown(int currentNumberExercise = -1);

    std::optional<WorkoutSessionState> m_state;
    Kind m_kind = Failed;
    int m_screenKey = 0;
    SessionScreen m_screen;
};

} // namespace voqa::workout
