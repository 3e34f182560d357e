# What the assessment, series and list features share: the user's assessment list, the answer submission
# and the view model of one question.
list(APPEND VOQA_COMPONENTS_CPP
    shared/assessments/assessments_provider.h
    shared/assessments/assessments_provider.cpp
    shared/assessments/answer_submission.h
    shared/assessments/answer_submission.cpp
    shared/assessments/assessment_question.h
    shared/assessments/assessment_question.cpp)
