#include "voqa_components/shared/assessments/answer_submission.h"

#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

namespace voqa {

QCoro::Task<> submitAnswerMap(state::Ref &ref, json::Json values,
                              std::function<void(FormSubmissionStatus)> setStatus) {
    const state::AliveToken alive = ref.aliveToken();
    state::Container &container = ref.container();
    const state::AliveToken moduleAlive = container.aliveToken();
    setStatus(FormSubmissionStatus::inProgress);
    bool posted = false;
    try {
        const std::string userId =
            ref.select(moduleKeysManagerProvider, [](const ModuleKeys &keys) { return keys.userId; });
        const auto repository = ref.read(assessmentsRepositoryProvider);
        QCoro::Task<> post = repository->submitAssessmentValue(userId, std::move(values));
        co_await post;
        posted = true;
    } catch (...) {
    }
    // The status belongs to the caller's page, which may have gone meanwhile; the stored answer's refresh
    // and count belong to the module and happen all the same.
    if (alive)
        setStatus(posted ? FormSubmissionStatus::success : FormSubmissionStatus::failure);
    if (!posted || !moduleAlive)
        co_return;
    // Through the container: listeners of the success run first and must not cost the refresh or the count.
    container.invalidate(assessmentsProvider);
    container.notifier(usageDataManagerProvider)->incrementAssessmentsSubmitted();
}

} // namespace voqa
