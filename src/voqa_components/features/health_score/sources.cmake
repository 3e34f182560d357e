# Health score: its models and the repository over the backend (data/), the controller (providers/)
# and the page.
list(APPEND VOQA_COMPONENTS_CORE_CPP
    features/health_score/data/health_score_models.h
    features/health_score/data/health_score_repository.h features/health_score/data/health_score_repository.cpp)
list(APPEND VOQA_COMPONENTS_CPP
    features/health_score/providers/health_score_controller.h
    features/health_score/providers/health_score_controller.cpp
    features/health_score/health_score_page.h features/health_score/health_score_page.cpp)
list(APPEND VOQA_COMPONENTS_QML features/health_score/HealthScorePage.qml)
list(APPEND VOQA_COMPONENTS_CORE_LIBS voqa_platform_json voqa_platform_state)
