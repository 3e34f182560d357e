#include "voqa_api/resources/prescriptions_resource.h"

#include "voqa_api/resources/response_rules.h"
#include "voqa_api/voqa_api.h"

namespace voqa::api {

QCoro::Task<std::optional<PrescribedExercise>>
PrescriptionsResource::getPrescribedExercise(std::int64_t id) const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "GET /api/v1/partner_exercises/" + std::to_string(id);
    const http::Response response = co_await m_api.get("/api/v1/partner_exercises/" + std::to_string(id));
    if (response.statusCode == 404)
        co_return std::nullopt;
    detail::requireOk(label, response);
    co_return detail::readResult<PrescribedExercise>(label, response);
}

QCoro::Task<std::vector<BodySegmentExercise>>
PrescriptionsResource::getBodySegmentExercises(std::string userId) const {
    const auto keepAlive = m_api.weak_from_this().lock();
    const std::string label = "GET /body_segments/body_segment_exercises";
    // Built apart from the co_await: GCC 12 cannot hold a braced list across a suspension.
    http::QueryParameters query{{"user_id", userId}, {"exclude_all_equipment", "true"}};
    const http::Response response =
        co_await m_api.get("/api/v1/body_segments/body_segment_exercises", std::move(query));
    detail::requireOk(label, response);
    co_return detail::readResultList<BodySegmentExercise>(label, response);
}

} // namespace voqa::api
