list(APPEND VOQA_COMPONENTS_CPP
    features/assessment/answer_widgets.h
    features/assessment/answer_widgets.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/assessment/AssessmentInputContent.qml
    features/assessment/QuestionList.qml
    features/assessment/DropDownValues.qml
    features/assessment/MultipleChoiceValues.qml
    features/assessment/DiscreteSliderValues.qml
    features/assessment/VideoSliderValues.qml)
list(APPEND VOQA_COMPONENTS_CPP
    features/assessment/assessment_page.h
    features/assessment/assessment_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/assessment/AssessmentPage.qml
    features/assessment/AssessmentLoading.qml
    features/assessment/AssessmentContent.qml
    features/assessment/AssessmenInfoDialog.qml
    features/assessment/AssessmentCompleteDialog.qml
    features/assessment/NextAssessmentButton.qml)
