pragma ComponentBehavior: Bound
import QtQuick
import Voqa.Components

// One guided workout, one screen per state of the session: each new state builds its screen afresh,
// given that state's values once (a screen never follows the state that replaces it).
Item {
    id: page
    objectName: "sessionExercisesPage"

    property Item current: null

    // Its first state arrives when it is complete, before the page's own completion: the first screen is
    // built from that signal, like every later one.
    SessionPageModel {
        id: sessionModel
        onScreenChanged: page.showScreen()
    }

    function componentFor(kind: int): Component {
        switch (kind) {
        case SessionPageModel.Phase: return phaseScreen
        case SessionPageModel.ComingUp: return comingUpScreen
        case SessionPageModel.Exercise: return exerciseScreen
        case SessionPageModel.Complete: return completeScreen
        }
        return failedScreen
    }

    function showScreen(): void {
        if (page.current) {
            page.current.visible = false
            page.current.destroy()
        }
        const properties = sessionModel.kind === SessionPageModel.Failed ? {} : { screen: sessionModel.screen }
        page.current = page.componentFor(sessionModel.kind).createObject(page, properties)
    }

    Component {
        id: phaseScreen
        WorkoutSessionShowPhaseScreen {
            anchors.fill: parent
            onNext: sessionModel.phaseNext()
            onBack: sessionModel.phaseBack()
            Navigation.onBackRequested: sessionModel.phaseBack()
        }
    }
    Component {
        id: comingUpScreen
        WorkoutSessionComingUpScreen {
            id: comingUp
            anchors.fill: parent
            onNext: sessionModel.comingUpNext(comingUp.screen.currentNumberExercise)
            onBack: sessionModel.comingUpBack(comingUp.screen.currentNumberExercise)
            Navigation.onBackRequested: sessionModel.comingUpBack(comingUp.screen.currentNumberExercise)
        }
    }
    Component {
        id: exerciseScreen
        WorkoutSessionShowExerciseScreen {
            id: exercise
            anchors.fill: parent
            onFinished: sessionModel.exerciseFinished(exercise.screen.currentNumberExercise)
            onPreviousRequested: sessionModel.exercisePrevious(exercise.screen.currentNumberExercise)
        }
    }
    Component {
        id: completeScreen
        WorkoutSessionCompleteScreen {
            anchors.fill: parent
            onClose: sessionModel.close()
        }
    }
    Component {
        id: failedScreen
        ErrorScreen {
            anchors.fill: parent
        }
    }
}
