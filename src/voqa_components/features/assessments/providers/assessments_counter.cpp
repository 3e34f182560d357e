#include "voqa_components/features/assessments/providers/assessments_counter.h"

#include "voqa_components/shared/assessments/assessments_provider.h"

namespace voqa {

std::pair<int, int> assessmentsCounter(state::Ref &ref) {
    // Counted where the list lives: the count is all this takes from it, so the list is not copied.
    return ref.select(assessmentsProvider,
                      [](const state::AsyncValue<std::vector<AssessmentCategory>> &list) {
                          std::pair<int, int> counter{0, 0};
                          // A refresh keeps showing its previous list, and so its previous count.
                          if (list.kind() != state::AsyncValue<std::vector<AssessmentCategory>>::Kind::Data)
                              return counter;
                          for (const AssessmentCategory &category : list.requireValue()) {
                              for (const AssessmentInfo &entry : category.assessmentInfos) {
                                  counter.first += entry.completed ? 1 : 0;
                                  ++counter.second;
                              }
                          }
                          return counter;
                      });
}

} // namespace voqa
