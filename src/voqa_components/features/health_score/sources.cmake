# Health score: the controller (providers/) and the page; its models and repository live in
# src/health_score_repository.
list(APPEND VOQA_COMPONENTS_CPP
    features/health_score/providers/health_score_controller.h
    features/health_score/providers/health_score_controller.cpp
    features/health_score/health_score_page.h features/health_score/health_score_page.cpp)
list(APPEND VOQA_COMPONENTS_QML features/health_score/HealthScorePage.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_health_score_repository)
