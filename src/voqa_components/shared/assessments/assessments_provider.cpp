#include "voqa_components/shared/assessments/assessments_provider.h"

#include "voqa_components/services/api_providers.h"
#include "voqa_components/shared/user_list_fetch.h"

namespace voqa {

QCoro::Task<std::vector<AssessmentCategory>> assessments(state::Ref &ref) {
    return fetchUserList<std::vector<AssessmentCategory>>(
        ref, assessmentsRepositoryProvider,
        [](const AssessmentsRepository &repository, const std::string &userId) {
            return repository.getAssessmentCategories(userId);
        });
}

} // namespace voqa
