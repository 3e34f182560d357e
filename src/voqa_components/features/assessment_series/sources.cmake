# Assessment series: the series state, the series page and its completion dialog.
list(APPEND VOQA_COMPONENTS_CPP
    features/assessment_series/providers/assessment_series.h
    features/assessment_series/providers/assessment_series.cpp
    features/assessment_series/assessment_series_page.h
    features/assessment_series/assessment_series_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/assessment_series/AssessmentSeriesPage.qml
    features/assessment_series/AssessmentSeriesCompleteDialog.qml)
