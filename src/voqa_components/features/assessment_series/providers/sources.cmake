list(APPEND VOQA_COMPONENTS_CPP
    features/assessment_series/providers/assessment_series.h
    features/assessment_series/providers/assessment_series.cpp)
