#pragma once

#include "prescriptions_repository/prescriptions_failures.h"
#include "voqa_api/models/prescribed_exercise.h"
#include "voqa_api/voqa_api.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>
#include <vector>

namespace voqa {

// Prescribed exercises over the VoqaApi client; failures as in AssessmentsRepository. Nothing is cached.
class PrescriptionsRepository {
public:
    explicit PrescriptionsRepository(std::shared_ptr<const api::VoqaApi> client)
        : m_client(std::move(client)) {}
    const std::shared_ptr<const api::VoqaApi> &client() const { return m_client; }

    // Never absent: a 404 is a GetPrescribedExerciseFailure.
    QCoro::Task<api::PrescribedExercise> getPrescribedExercise(std::int64_t id) const;
    // The segments that have exercises, in server order.
    QCoro::Task<std::vector<api::BodySegmentExercise>> getBodySegmentExercises(std::string userId) const;

private:
    std::shared_ptr<const api::VoqaApi> m_client;
};

} // namespace voqa
