#pragma once

// The questions of one assessment series, answered one after another and submitted together.
//
//     auto provider = assessmentSeriesProvider(seriesId);      // built from the loaded assessment list
//     const AssessmentSeriesState s = container.read(provider);
//     if (!s.available()) { /* the shared error screen */ }
//     container.notifier(provider)->addAnswer("2");            // from the answer widget
//     if (s.isValid()) notifier->submitAnswers(); else notifier->setNextAssessment();   //
//     "Continue"/"Complete" notifier->setPreviousAssessment();                       // back, while
//     currentNumberQuestion > 1
//
// Answers are keyed by the assessment id, so questions that repeat an id share one answer; the series is
// complete once every distinct id has one. The status moves initial -> inProgress -> success or failure;
// a failure keeps the answers for the next try and a success is final.

#include "assessments_repository/assessment_list.h"
#include "platform/json/json_read.h"
#include "platform/json/value_model.h"
#include "platform/state/state.h"
#include "voqa_components/utils/constants.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voqa {

struct AssessmentSeriesState {
    // The series' list entry; a default entry (no series id) when the list does not hold the series.
    AssessmentInfo seriesInfo;
    // The question on screen; a default assessment when the series has no question.
    api::Assessment currentAssessment;
    int questionCount = 0;
    int currentNumberQuestion = 1; // from 1
    // The wire map: assessment id text -> answer text, in the order the entries were first added.
    json::Json answers = json::Json::object();
    // The answer of the question on screen; empty when it has none.
    std::string currentAnswerQuestion;
    std::vector<api::Assessment> seriesAssessments;
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    struct Patch {
        std::optional<json::Json> answers{};
        std::optional<std::string> currentAnswerQuestion{};
        std::optional<api::Assessment> currentAssessment{};
        std::optional<int> currentNumberQuestion{};
        std::optional<FormSubmissionStatus> status{};
    };
    AssessmentSeriesState copyWith(const Patch &patch) const;

    // False for a series id the loaded list does not hold, a series without members, or no loaded list:
    // there is nothing to answer and the page shows the shared error screen. Every operation then does
    // nothing.
    bool available() const { return questionCount > 0; }
    // Every distinct assessment id of the series has an answer.
    bool isValid() const;
    // The recorded answer of `assessmentId`, or empty.
    std::string answerOf(std::int64_t assessmentId) const;

    static constexpr std::string_view typeName = "AssessmentSeriesState";
    static constexpr auto fields() {
        using T = AssessmentSeriesState;
        return std::tuple{json::localField("seriesInfo", &T::seriesInfo),
                          json::localField("currentAssessment", &T::currentAssessment),
                          json::localField("questionCount", &T::questionCount),
                          json::localField("currentNumberQuestion", &T::currentNumberQuestion),
                          json::localField("answers", &T::answers),
                          json::localField("currentAnswerQuestion", &T::currentAnswerQuestion),
                          json::localField("seriesAssessments", &T::seriesAssessments),
                          json::localField("status", &T::status)};
    }
    VOQA_VALUE_MEMBERS(AssessmentSeriesState)
};

class AssessmentSeries : public state::Notifier<AssessmentSeriesState>,
                         public std::enable_shared_from_this<AssessmentSeries> {
public:
    explicit AssessmentSeries(std::int64_t seriesId) : seriesId(seriesId) {}
    // Taken once from the list as it is now (never fetched here); later list changes do not reach it.
    AssessmentSeriesState build() override;

    // Records the answer of the question on screen; none changes nothing.
    void addAnswer(const std::optional<std::string> &value);
    // Shows the next question with its recorded answer; nothing on the last one.
    void setNextAssessment();
    // Drops the answer of the question on screen (when it has one) and shows the previous question with
    // its recorded answer; nothing on the first one.
    void setPreviousAssessment();
    // Posts `answers` (see submitAnswerMap); never throws. Does nothing while a submission runs, after one
    // succeeded, or with nothing to answer.
    QCoro::Task<> submitAnswers();

    const std::int64_t seriesId;
};

inline const state::NotifierProviderFamily<AssessmentSeries, std::int64_t>
    assessmentSeriesProvider("assessmentSeriesProvider", state::Lifetime::AutoDispose);

} // namespace voqa
