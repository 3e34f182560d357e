list(APPEND VOQA_COMPONENTS_CPP
    features/workout/data/workout_repository.h features/workout/data/workout_repository.cpp)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_http voqa_platform_state)
