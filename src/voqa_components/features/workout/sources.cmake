# Workout: the session models and the repository live in src/workout_repository.
list(APPEND VOQA_COMPONENTS_LIBS voqa_workout_repository)
# The screen value the session page and the exercise player share.
list(APPEND VOQA_COMPONENTS_CPP features/workout/session_screen.h)
