#pragma once

// The user's movement-health score and body-segment flags, over the provider-built client and its
// response envelope.

#include "platform/state/state.h"
#include "health_score_repository/health_score_models.h"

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
    // Keeps the container of the provider's reference: the client is read from it afresh on every call.
    explicit HealthScoreRepository(state::Ref &ref) : m_container(ref.container()) {}

    QCoro::Task<std::int64_t> getUserHealthScore(std::string userId) override;
    QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string userId) override;

private:
    state::Container &m_container;
};

std::shared_ptr<IHealthScoreRepository> healthScoreRepository(state::Ref &ref);

inline const state::Provider<std::shared_ptr<IHealthScoreRepository>>
    healthScoreRepositoryProvider("healthScoreRepositoryProvider", state::Lifetime::AutoDispose,
                                  healthScoreRepository);

} // namespace voqa::health
