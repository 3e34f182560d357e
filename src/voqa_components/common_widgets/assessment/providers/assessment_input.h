#pragma once

// What the user picks and confirms on one assessment, and its submission.
//
//     auto provider = assessmentInputProvider(assessment);     // one notifier per equal assessment
//     container.listen(provider, onChange);                    // AssessmentInputState
//     container.notifier(provider)->addAnswer("3");            // from the answer widget
//     container.notifier(provider)->confirmAnswer();           // the confirm button, while isValid()
//
// A two-sided assessment takes the left answer, then (after the first confirm) the right one; the second
// confirm posts both. The status then moves initial -> inProgress -> success or failure; a failure keeps
// the answers so the next confirm posts the same map again, and a success is final: later confirms post
// nothing. A change of the user id after a submission started resets the state.

#include "platform/json/json_read.h"
#include "platform/json/value_model.h"
#include "platform/state/state.h"
#include "voqa_api/models/assessment.h"
#include "voqa_components/utils/constants.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Assessments key notifier families.
template <> struct std::hash<voqa::api::Assessment> {
    std::size_t operator()(const voqa::api::Assessment &assessment) const { return assessment.hash(); }
};

namespace voqa {

struct AssessmentInputState {
    api::Assessment assessment;
    // One-sided: at most one answer. Two-sided: the left answer, then the right one.
    std::vector<std::string> answers{};
    // The value now chosen in the answer widget; empty when nothing is chosen.
    std::string answer{};
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    struct Patch {
        std::optional<std::vector<std::string>> answers{};
        std::optional<std::string> answer{};
        std::optional<FormSubmissionStatus> status{};
    };
    AssessmentInputState copyWith(const Patch &patch) const;

    // The confirm button is enabled exactly while this holds.
    bool isValid() const { return !answer.empty(); }
    // The answer map: {"<id>": answer} for one answer, {"<id>": {"left_value": a, "right_value": b}} for
    // two, {} otherwise. The relief flow takes this map instead of a submission.
    json::Json mapValues() const;

    static constexpr std::string_view typeName = "AssessmentInputState";
    static constexpr auto fields() {
        using T = AssessmentInputState;
        return std::tuple{json::localField("assessment", &T::assessment),
                          json::localField("answers", &T::answers), json::localField("answer", &T::answer),
                          json::localField("status", &T::status)};
    }
    VOQA_VALUE_MEMBERS(AssessmentInputState)
};

class AssessmentInput : public state::Notifier<AssessmentInputState>,
                        public std::enable_shared_from_this<AssessmentInput> {
public:
    explicit AssessmentInput(api::Assessment assessment) : assessment(std::move(assessment)) {}
    AssessmentInputState build() override;

    // Records the widget's value for the side being answered; none changes nothing.
    void addAnswer(const std::optional<std::string> &value);
    // Two-sided with the left answer only: moves on to the right side (nothing chosen). Otherwise starts
    // the submission of mapValues() without waiting for it. Does nothing while a submission runs or after
    // one succeeded.
    void confirmAnswer();
    // Posts `values` (see submitAnswerMap); never throws. Does nothing while a submission runs or after
    // one succeeded.
    QCoro::Task<> submitAnswers(json::Json values);

    const api::Assessment assessment;
};

// Keyed by the whole assessment: screens on equal assessments share one notifier while it is alive.
inline const state::NotifierProviderFamily<AssessmentInput, api::Assessment>
    assessmentInputProvider("assessmentInputProvider", state::Lifetime::AutoDispose);

} // namespace voqa
