# Health score: its models and the repository over the backend (data/).
list(APPEND VOQA_COMPONENTS_CPP
    features/health_score/data/health_score_models.h
    features/health_score/data/health_score_repository.h features/health_score/data/health_score_repository.cpp)
list(APPEND VOQA_COMPONENTS_LIBS voqa_platform_json voqa_platform_state)
