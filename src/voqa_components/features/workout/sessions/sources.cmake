# The catalogue of ready-made sessions.
list(APPEND VOQA_COMPONENTS_CPP
    features/workout/sessions/providers/workout_pregenerated_providers.h
    features/workout/sessions/providers/workout_pregenerated_providers.cpp
    features/workout/sessions/sessions_page.h features/workout/sessions/sessions_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/workout/sessions/SessionsPage.qml features/workout/sessions/WorkoutPregeneratedContent.qml
    features/workout/sessions/WorkoutItem.qml features/workout/sessions/WorkoutRecommendedItem.qml
    features/workout/sessions/WorkoutPregeneratedLoading.qml)
