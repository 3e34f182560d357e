list(APPEND VOQA_COMPONENTS_CORE_CPP services/api_providers.h services/api_providers.cpp
    services/module_clock.h services/module_clock.cpp)
list(APPEND VOQA_COMPONENTS_CORE_LIBS voqa_api voqa_assessments_repository voqa_prescriptions_repository
    voqa_provider_client voqa_workout_repository voqa_health_score_repository voqa_platform_state
    voqa_platform_media)
