#pragma once

#include "voqa_api/models/prescribed_exercise.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voqa::api {

class VoqaApi;

// The prescription endpoints; failures as in AssessmentsResource.
class PrescriptionsResource {
public:
    explicit PrescriptionsResource(const VoqaApi &api) : m_api(api) {}
    const VoqaApi &api() const { return m_api; }

    // Absent on status 404.
    QCoro::Task<std::optional<PrescribedExercise>> getPrescribedExercise(std::int64_t id) const;
    // Always asks with "exclude_all_equipment" = "true", after "user_id".
    QCoro::Task<std::vector<BodySegmentExercise>> getBodySegmentExercises(std::string userId) const;

private:
    const VoqaApi &m_api;
};

} // namespace voqa::api
