# Workout: the session models and the repository live in src/workout_repository.
list(APPEND VOQA_COMPONENTS_LIBS voqa_workout_repository)
