#include "voqa_components/shared/assessments/assessment_question.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

AnswerOption AnswerOption::from(const api::AvailableAssessmentValue &option) {
    return {.optionId = option.id,
            .description = shownText(option.description, ShownLength::Title),
            .value = QString::fromStdString(option.value),
            .image = QString::fromStdString(option.assessmentValueImage)};
}

AssessmentQuestion::AssessmentQuestion(api::Assessment assessment, QObject *parent)
    : QObject(parent), m_assessment(std::move(assessment)) {
    std::vector<AnswerOption> options;
    for (const auto &option : m_assessment.availableAssessmentValues)
        options.push_back(AnswerOption::from(option));
    m_options.setItems(std::move(options));
}

AssessmentQuestion::Kind AssessmentQuestion::kind() const {
    switch (m_assessment.assessmentType) {
    case api::AssessmentType::dropdown:
        return DropDown;
    case api::AssessmentType::videoSlider:
        return VideoSlider;
    case api::AssessmentType::multipleChoice:
        return MultipleChoice;
    case api::AssessmentType::discreteSlider:
        return DiscreteSlider;
    }
    return DropDown;
}

QStringList AssessmentQuestion::cues() const {
    QStringList out;
    for (const auto &cue : m_assessment.cues)
        out.append(shownText(cue, ShownLength::Description));
    return out;
}

} // namespace voqa
