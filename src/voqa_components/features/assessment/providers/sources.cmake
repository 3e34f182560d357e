list(APPEND VOQA_COMPONENTS_CPP
    features/assessment/providers/assessment_input.h
    features/assessment/providers/assessment_input.cpp
    features/assessment/providers/assessment_providers.h
    features/assessment/providers/assessment_providers.cpp)
