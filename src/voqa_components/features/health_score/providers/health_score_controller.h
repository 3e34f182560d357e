#pragma once

#include "health_score_repository/health_score_models.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace voqa::health {

// The user's score and body flags, fetched afresh by every build: the score first, then the flags, the
// first failure ending the build. With more than four flags the state first carries three of them.
class HealthScoreController : public state::AsyncNotifier<HealthScoreState> {
public:
    QCoro::Task<HealthScoreState> build() override;
    // All flags, or the collapsed list; called while the state holds data.
    void setList(bool showAll);

    const std::vector<UserBodyFlag> &allUserBodyFlags() const { return m_allUserBodyFlags; }
    const std::vector<UserBodyFlag> &visibleUserBodyFlags() const { return m_visibleUserBodyFlags; }

private:
    std::vector<UserBodyFlag> m_allUserBodyFlags;
    std::vector<UserBodyFlag> m_visibleUserBodyFlags;
};

inline const state::AsyncNotifierProvider<HealthScoreController>
    healthScoreControllerProvider("healthScoreControllerProvider", state::Lifetime::AutoDispose);

} // namespace voqa::health
