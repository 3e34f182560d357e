#include "voqa_components/common_widgets/assessment/providers/assessment_providers.h"

#include "voqa_components/services/api_providers.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

namespace voqa {

using Categories = std::vector<AssessmentCategory>;

QCoro::Task<api::Assessment> fetchAssessment(state::Ref &ref, std::int64_t id) {
    const auto repository = ref.read(assessmentsRepositoryProvider);
    co_return co_await repository->getAssessment(id);
}

std::optional<std::int64_t> nextAssessmentId(state::Ref &ref, std::int64_t assessmentId) {
    // Opened straight on one assessment: no list to walk, and none is fetched for it.
    if (!ref.exists(assessmentsProvider))
        return std::nullopt;
    const auto list = ref.watch(assessmentsProvider);
    if (list.kind() != state::AsyncValue<Categories>::Kind::Data)
        return std::nullopt;
    for (const AssessmentCategory &category : *list.valueOrNull()) {
        const auto &entries = category.assessmentInfos;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].assessmentId != assessmentId)
                continue;
            if (i + 1 == entries.size())
                return std::nullopt;
            return entries[i + 1].assessmentId; // none for a series
        }
    }
    return std::nullopt;
}

} // namespace voqa
