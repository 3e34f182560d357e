list(APPEND VOQA_COMPONENTS_CPP
    features/workout/domain/workout.h features/workout/domain/workout.cpp
    features/workout/domain/workout_template.h features/workout/domain/workout_template.cpp)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_json)
