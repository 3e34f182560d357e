list(APPEND VOQA_COMPONENTS_CPP
    features/assessment/assessment_question.h
    features/assessment/assessment_question.cpp
    features/assessment/answer_widgets.h
    features/assessment/answer_widgets.cpp)
list(APPEND VOQA_COMPONENTS_QML
    features/assessment/AssessmentInputContent.qml
    features/assessment/DropDownValues.qml
    features/assessment/MultipleChoiceValues.qml
    features/assessment/DiscreteSliderValues.qml
    features/assessment/VideoSliderValues.qml)
