#include "voqa_components/common_widgets/assessment/providers/assessment_input.h"

#include "platform/json/value_helpers.h"
#include "voqa_components/shared/assessments/answer_submission.h"

namespace voqa {

namespace {

std::string idText(const api::Assessment &assessment) {
    return std::to_string(assessment.id);
}

json::Json twoSidedAnswer(const std::string &left, const std::string &right) {
    json::Json sides = json::Json::object();
    sides["left_value"] = left;
    sides["right_value"] = right;
    return sides;
}

} // namespace

AssessmentInputState AssessmentInputState::copyWith(const Patch &patch) const {
    AssessmentInputState next = *this;
    if (patch.answers)
        next.answers = *patch.answers;
    if (patch.answer)
        next.answer = *patch.answer;
    if (patch.status)
        next.status = *patch.status;
    return next;
}

json::Json AssessmentInputState::mapValues() const {
    json::Json map = json::Json::object();
    if (answers.size() == 1)
        map[idText(assessment)] = answers[0];
    else if (answers.size() == 2)
        map[idText(assessment)] = twoSidedAnswer(answers[0], answers[1]);
    return map;
}

AssessmentInputState AssessmentInput::build() {
    return {.assessment = assessment};
}

void AssessmentInput::addAnswer(const std::optional<std::string> &value) {
    if (!value || !mounted())
        return;
    std::vector<std::string> answers = state().answers;
    if (answers.empty())
        answers.push_back(*value);
    else if (!assessment.isBilateral || answers.size() == 1)
        answers[0] = *value;
    else if (answers.size() == 2)
        answers[1] = *value;
    else
        return;
    setState(state().copyWith({.answers = std::move(answers), .answer = *value}));
}

void AssessmentInput::confirmAnswer() {
    if (!mounted())
        return;
    const AssessmentInputState &current = state();
    if (submissionClosed(current.status))
        return;
    if (!assessment.isBilateral) {
        // The button is enabled only with a chosen value, so there is an answer to send.
        if (!current.answers.empty())
            submitAnswers(current.mapValues());
        return;
    }
    if (current.answers.size() == 1) {
        std::vector<std::string> answers = current.answers;
        answers.emplace_back(); // the right side's slot, nothing chosen yet
        setState(current.copyWith({.answers = std::move(answers), .answer = std::string()}));
    } else if (current.answers.size() == 2) {
        submitAnswers(current.mapValues());
    }
}

QCoro::Task<> AssessmentInput::submitAnswers(json::Json values) {
    if (!mounted() || submissionClosed(state().status))
        co_return;
    // The notifier stays alive while the request runs, even if its screen goes away meanwhile.
    auto self = shared_from_this();
    // Started in its own statement: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<> submission = submitAnswerMap(ref(), std::move(values), [self](FormSubmissionStatus status) {
        self->setState(self->state().copyWith({.status = status}));
    });
    co_await submission;
}

} // namespace voqa
