/*
 * Reads the movement-health score and the user's body flags. Each call passes fetchEnvelope an
 * endpoint path, a `user_id` query, an operation name and a reader that picks the wanted value out
 * of the response envelope.
 */
#include "health_score_repository/health_score_repository.h"

namespace voqa::health {

QCoro::Task<std::int64_t> HealthScoreRepository::getUserHealthScore(std::string userId) {
    return fetchEnvelope<std::int64_t>(m_client, "/api/v1/movement_health/score",
                                       {{"user_id", std::move(userId)}}, "getUserHealthScore",
                                       [](const json::ObjectReader &envelope) {
                                           // Keeps the path at "result" even when that key is
                                           // absent, so an error reading the score names where it
                                           // happened.
                                           const json::PathNode at(envelope.path(), "result");
                                           const json::Json missing;
                                           const json::Json *result = envelope.find("result");
                                           // A missing "result" is read as an empty Json, so
                                           // `defaulted` returns 0 instead of failing.
                                           const json::ObjectReader score(result ? *result : missing, at);
                                           return score.defaulted<std::int64_t>("movement_health_score", 0);
                                       });
}

QCoro::Task<std::vector<UserBodyFlag>> HealthScoreRepository::getUserBodyFlags(std::string userId) {
    return fetchEnvelope<std::vector<UserBodyFlag>>(
        m_client, "/api/v1/body_segments/user_body_flags", {{"user_id", std::move(userId)}},
        "getUserBodyFlags", [](const json::ObjectReader &envelope) {
            // Unlike the score, the flags must be present: a missing "result" fails the call.
            return envelope.required<std::vector<UserBodyFlag>>("result");
        });
}

} // namespace voqa::health
