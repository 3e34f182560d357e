#include "voqa_components/features/assessment_series/providers/assessment_series.h"

#include "platform/json/value_helpers.h"
#include "voqa_components/shared/assessments/answer_submission.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

namespace voqa {

namespace {

std::string idText(std::int64_t id) {
    return std::to_string(id);
}

// The first entry of the list whose series id is `seriesId`.
std::optional<AssessmentInfo> findSeries(const std::vector<AssessmentCategory> &categories,
                                         std::int64_t seriesId) {
    for (const AssessmentCategory &category : categories)
        for (const AssessmentInfo &entry : category.assessmentInfos)
            if (entry.seriesId == seriesId)
                return entry;
    return std::nullopt;
}

std::string recordedAnswer(const json::Json &answers, std::int64_t assessmentId) {
    const auto found = answers.find(idText(assessmentId));
    return found == answers.end() ? std::string() : found->get<std::string>();
}

} // namespace

AssessmentSeriesState AssessmentSeriesState::copyWith(const Patch &patch) const {
    AssessmentSeriesState next = *this;
    if (patch.answers)
        next.answers = *patch.answers;
    if (patch.currentAnswerQuestion)
        next.currentAnswerQuestion = *patch.currentAnswerQuestion;
    if (patch.currentAssessment)
        next.currentAssessment = *patch.currentAssessment;
    if (patch.currentNumberQuestion)
        next.currentNumberQuestion = *patch.currentNumberQuestion;
    if (patch.status)
        next.status = *patch.status;
    return next;
}

bool AssessmentSeriesState::isValid() const {
    if (!available())
        return false;
    for (const api::Assessment &assessment : seriesAssessments)
        if (!answers.contains(idText(assessment.id)))
            return false;
    return true;
}

std::string AssessmentSeriesState::answerOf(std::int64_t assessmentId) const {
    return recordedAnswer(answers, assessmentId);
}

AssessmentSeriesState AssessmentSeries::build() {
    // Only a list someone already holds: reading an absent one would start a fetch nobody waits for.
    std::optional<AssessmentInfo> entry;
    if (ref().exists(assessmentsProvider)) {
        const auto list = ref().read(assessmentsProvider);
        if (const auto *categories = list.valueOrNull())
            entry = findSeries(*categories, seriesId);
    }
    AssessmentSeriesState initial;
    if (!entry)
        return initial;
    initial.seriesInfo = *entry;
    initial.seriesAssessments = entry->assessments.toVector();
    initial.questionCount = static_cast<int>(entry->assessments.size());
    if (!entry->assessments.empty())
        initial.currentAssessment = entry->assessments.front();
    return initial;
}

void AssessmentSeries::addAnswer(const std::optional<std::string> &value) {
    if (!value || !mounted() || !state().available())
        return;
    json::Json answers = state().answers;
    answers[idText(state().currentAssessment.id)] = *value; // in place, or added at the end
    setState(state().copyWith({.answers = std::move(answers), .currentAnswerQuestion = *value}));
}

void AssessmentSeries::setNextAssessment() {
    if (!mounted())
        return;
    const AssessmentSeriesState &current = state();
    const int n = current.currentNumberQuestion;
    if (n + 1 > current.questionCount)
        return;
    const api::Assessment &next = current.seriesAssessments[static_cast<std::size_t>(n)];
    setState(current.copyWith({.currentAnswerQuestion = current.answerOf(next.id),
                               .currentAssessment = next,
                               .currentNumberQuestion = n + 1}));
}

void AssessmentSeries::setPreviousAssessment() {
    if (!mounted())
        return;
    const AssessmentSeriesState &current = state();
    const int n = current.currentNumberQuestion;
    if (n - 1 < 1 || !current.available())
        return;
    const api::Assessment &previous = current.seriesAssessments[static_cast<std::size_t>(n - 2)];
    json::Json answers = current.answers;
    if (!current.currentAnswerQuestion.empty())
        answers.erase(idText(current.currentAssessment.id));
    // Read after the drop: a previous question with the same id has lost its answer too.
    std::string previousAnswer = recordedAnswer(answers, previous.id);
    setState(current.copyWith({.answers = std::move(answers),
                               .currentAnswerQuestion = std::move(previousAnswer),
                               .currentAssessment = previous,
                               .currentNumberQuestion = n - 1}));
}

QCoro::Task<> AssessmentSeries::submitAnswers() {
    if (!mounted() || !state().available() || submissionClosed(state().status))
        co_return;
    auto self = shared_from_this();
    // Started in its own statement: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<> submission = submitAnswerMap(ref(), state().answers, [self](FormSubmissionStatus status) {
        self->setState(self->state().copyWith({.status = status}));
    });
    co_await submission;
}

} // namespace voqa
