# The guided session: its controller and state, the session page and its interstitial screens.
list(APPEND VOQA_COMPONENTS_CPP
    features/workout/session/workout_session_state.h features/workout/session/workout_session_state.cpp
    features/workout/session/workout_session_controller.h features/workout/session/workout_session_controller.cpp
    features/workout/session/session_exercises_page.h features/workout/session/session_exercises_page.cpp
    features/workout/session/session_screen_model.h features/workout/session/session_screen_model.cpp)
list(APPEND VOQA_COMPONENTS_QML features/workout/session/SessionExercisesPage.qml
    features/workout/session/SessionCountdownRow.qml features/workout/session/WorkoutSessionShowPhaseScreen.qml
    features/workout/session/WorkoutSessionComingUpScreen.qml features/workout/session/WorkoutSessionCompleteScreen.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_media voqa_platform_system)
