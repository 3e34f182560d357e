# Assessments: the list provider of the user's assessments.
list(APPEND VOQA_COMPONENTS_CPP
    features/assessments/providers/assessments_provider.h
    features/assessments/providers/assessments_provider.cpp
    features/assessments/providers/user_list_fetch.h)
list(APPEND VOQA_COMPONENTS_LIBS voqa_assessments_repository voqa_platform_state)
