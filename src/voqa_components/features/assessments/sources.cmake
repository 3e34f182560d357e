# Assessments: the counter of the user's assessments and the list page.
list(APPEND VOQA_COMPONENTS_CPP
    features/assessments/providers/assessments_counter.h
    features/assessments/providers/assessments_counter.cpp
    features/assessments/assessments_page.h
    features/assessments/assessments_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/assessments/AssessmentsPage.qml
    features/assessments/AssessmentsContentList.qml
    features/assessments/AssessmentsLoadingList.qml
    features/assessments/AssessmentListItemInfo.qml)
list(APPEND VOQA_COMPONENTS_LIBS voqa_assessments_repository voqa_platform_state)
