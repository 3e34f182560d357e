#include "prescriptions_repository/prescriptions_repository.h"

#include "voqa_api/api_client_error.h"
#include "voqa_api/resources/prescriptions_resource.h"

namespace voqa {

QCoro::Task<api::PrescribedExercise> PrescriptionsRepository::getPrescribedExercise(std::int64_t id) const {
    const auto client = m_client;
    std::optional<api::PrescribedExercise> exercise;
    try {
        exercise = co_await client->prescriptionsResource().getPrescribedExercise(id);
    } catch (const api::ApiClientError &) {
        std::throw_with_nested(GetPrescribedExerciseFailure());
    }
    if (!exercise)
        throw GetPrescribedExerciseFailure();
    co_return std::move(*exercise);
}

QCoro::Task<std::vector<api::BodySegmentExercise>>
PrescriptionsRepository::getBodySegmentExercises(std::string userId) const {
    const auto client = m_client;
    std::vector<api::BodySegmentExercise> segments;
    try {
        segments = co_await client->prescriptionsResource().getBodySegmentExercises(userId);
    } catch (const api::ApiClientError &) {
        std::throw_with_nested(GetBodySegmentExercisesFailure());
    }
    std::erase_if(segments, [](const auto &segment) { return segment.prescribedExercises.empty(); });
    co_return segments;
}

} // namespace voqa
