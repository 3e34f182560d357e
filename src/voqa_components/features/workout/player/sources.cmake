# The exercise player of a guided session.
list(APPEND VOQA_COMPONENTS_CPP features/workout/player/exercise_player_model.h
    features/workout/player/exercise_player_model.cpp)
list(APPEND VOQA_COMPONENTS_QML features/workout/player/WorkoutSessionShowExerciseScreen.qml
    features/workout/player/WorkoutSessionShowExerciseScreenLoading.qml)
