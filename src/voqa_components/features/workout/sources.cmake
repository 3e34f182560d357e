# Workout: the session models (domain/) and the repository over the backend (data/).
list(APPEND VOQA_COMPONENTS_CORE_CPP
    features/workout/domain/workout.h features/workout/domain/workout.cpp
    features/workout/domain/workout_template.h features/workout/domain/workout_template.cpp
    features/workout/data/workout_repository.h features/workout/data/workout_repository.cpp)
list(APPEND VOQA_COMPONENTS_CORE_LIBS voqa_platform_json voqa_platform_http voqa_platform_state)
