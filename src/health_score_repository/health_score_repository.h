#pragma once

// The user's movement-health score and body-segment flags, over the provider-built client and its
// response envelope.

#include "health_score_repository/health_score_models.h"
#include "provider_client/provider_client.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voqa::health {

// Both operations fail with voqa::Exception (plain_exception.h) whose text carries the cause.
class IHealthScoreRepository {
public:
    virtual ~IHealthScoreRepository() = default;
    // "movement_health_score" of the result: an integer, 0 when absent or null.
    virtual QCoro::Task<std::int64_t> getUserHealthScore(std::string userId) = 0;
    virtual QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) = 0;
};

class HealthScoreRepository : public IHealthScoreRepository {
public:
    // Every call takes a client from `client` afresh.
    explicit HealthScoreRepository(BackendClientSource client) : m_client(std::move(client)) {}

    QCoro::Task<std::int64_t> getUserHealthScore(std::string userId) override;
    QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) override;

private:
    BackendClientSource m_client;
};

} // namespace voqa::health
