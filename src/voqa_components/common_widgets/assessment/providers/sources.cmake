list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/assessment/providers/assessment_input.h
    common_widgets/assessment/providers/assessment_input.cpp
    common_widgets/assessment/providers/assessment_providers.h
    common_widgets/assessment/providers/assessment_providers.cpp)
