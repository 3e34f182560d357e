# The assessment page and its screen, shared by the assessments list, the series and the relief flow:
# the answer widgets, the question screen and its dialogs.
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/assessment/answer_widgets.h
    common_widgets/assessment/answer_widgets.cpp)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/assessment/AssessmentInputContent.qml
    common_widgets/assessment/QuestionList.qml
    common_widgets/assessment/DropDownValues.qml
    common_widgets/assessment/MultipleChoiceValues.qml
    common_widgets/assessment/DiscreteSliderValues.qml
    common_widgets/assessment/VideoSliderValues.qml)
list(APPEND VOQA_COMPONENTS_CPP
    common_widgets/assessment/assessment_page.h
    common_widgets/assessment/assessment_page.cpp)
list(APPEND VOQA_COMPONENTS_QML
    common_widgets/assessment/AssessmentPage.qml
    common_widgets/assessment/AssessmentLoading.qml
    common_widgets/assessment/AssessmentContent.qml
    common_widgets/assessment/AssessmenInfoDialog.qml
    common_widgets/assessment/AssessmentCompleteDialog.qml
    common_widgets/assessment/NextAssessmentButton.qml)
