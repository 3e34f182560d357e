#include "voqa_components/common_widgets/prescription/providers/prescribed_exercise_provider.h"

#include "voqa_components/services/api_providers.h"

namespace voqa {

namespace {
// Holds the repository for the whole request: the provider may be disposed while it runs.
QCoro::Task<api::PrescribedExercise> fetch(std::shared_ptr<const PrescriptionsRepository> repository,
                                           std::int64_t id) {
    co_return co_await repository->getPrescribedExercise(id);
}
} // namespace

QCoro::Task<api::PrescribedExercise> getPrescribedExercise(state::Ref &ref, const std::int64_t &id) {
    return fetch(ref.read(prescriptionsRepositoryProvider), id);
}

} // namespace voqa
