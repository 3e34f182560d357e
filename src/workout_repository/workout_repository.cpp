/*
 * Implements the repository's five backend GETs by handing fetchEnvelope the client source, a
 * path, the query parameters, an operation name and resultAs, which takes the decoded value from
 * the envelope's "result" key.
 */
#include "workout_repository/workout_repository.h"

namespace voqa::workout {

namespace {

// Reads the payload as T from the required "result" member of the response envelope; each
// operation here passes its own instantiation.
template <class T> T resultAs(const json::ObjectReader &envelope) {
    return envelope.required<T>("result");
}

} // namespace

QCoro::Task<std::vector<Equipment>> WorkoutRepository::fetchEquipment() {
    return fetchEnvelope<std::vector<Equipment>>(m_client, "/api/v1/exercises/equipment", {},
                                                 "fetchEquipment", resultAs<std::vector<Equipment>>);
}

QCoro::Task<TemplateAttributes> WorkoutRepository::fetchTemplateAttributes() {
    return fetchEnvelope<TemplateAttributes>(m_client, "/api/v1/workout_templates/attributes", {},
                                             "fetchTemplateAttributes", resultAs<TemplateAttributes>);
}

QCoro::Task<Workout> WorkoutRepository::getWorkoutFromAttributes(http::QueryParameters query) {
    return fetchEnvelope<Workout>(m_client, "/api/v1/workout_templates/generate_workout_from_attributes",
                                  std::move(query), "getWorkoutFromAttributes", resultAs<Workout>);
}

QCoro::Task<Workout> WorkoutRepository::getWorkout(std::string userId, std::int64_t templateId) {
    // templateId goes into the path, so 42 gives "/api/v1/workout_templates/42/generate_workout",
    // and userId goes as the single user_id query parameter.
    return fetchEnvelope<Workout>(
        m_client, "/api/v1/workout_templates/" + std::to_string(templateId) + "/generate_workout",
        {{"user_id", std::move(userId)}}, "getWorkout", resultAs<Workout>);
}

QCoro::Task<std::vector<WorkoutTemplate>>
WorkoutRepository::getPregeneratedWorkouts(std::optional<std::string> tags) {
    http::QueryParameters query;
    // Without tags the query stays empty, so the list request carries no query string.
    if (tags)
        query.emplace_back("tags", std::move(*tags));
    return fetchEnvelope<std::vector<WorkoutTemplate>>(m_client, "/api/v1/workout_templates/list",
                                                       std::move(query), "getPregeneratedWorkouts",
                                                       resultAs<std::vector<WorkoutTemplate>>);
}

} // namespace voqa::workout
