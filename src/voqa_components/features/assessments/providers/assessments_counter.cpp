#include "voqa_components/features/assessments/providers/assessments_counter.h"

#include "voqa_components/features/assessments/providers/assessments_provider.h"

namespace voqa {

std::pair<int, int> assessmentsCounter(state::Ref &ref) {
    const auto list = ref.watch(assessmentsProvider);
    // A refresh keeps showing its previous list, and so its previous count.
    if (list.kind() != state::AsyncValue<std::vector<AssessmentCategory>>::Kind::Data)
        return {0, 0};
    std::pair<int, int> counter{0, 0};
    for (const AssessmentCategory &category : list.requireValue()) {
        for (const AssessmentInfo &entry : category.assessmentInfos) {
            counter.first += entry.completed ? 1 : 0;
            ++counter.second;
        }
    }
    return counter;
}

} // namespace voqa
