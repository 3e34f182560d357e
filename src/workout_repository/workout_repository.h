#pragma once

// The workout feature's way to the backend: five GET operations on the provider-built client, each
// following its response envelope. Nothing is cached; every call asks the backend.

#include "platform/http/query.h"
#include "provider_client/provider_client.h"
#include "workout_repository/workout.h"
#include "workout_repository/workout_template.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voqa::workout {

// Every operation fails with voqa::Exception (plain_exception.h) whose text carries the cause.
class IWorkoutRepository {
public:
    virtual ~IWorkoutRepository() = default;

    virtual QCoro::Task<std::vector<Equipment>> fetchEquipment() = 0;
    virtual QCoro::Task<TemplateAttributes> fetchTemplateAttributes() = 0;
    // Every entry of `query` becomes one query parameter, in order and unchanged.
    virtual QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters query) = 0;
    virtual QCoro::Task<Workout> getWorkout(std::string userId, std::int64_t templateId) = 0;
    // With `tags`, only the templates that carry them; without, no query at all.
    virtual QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(std::optional<std::string> tags) = 0;
};

class WorkoutRepository : public IWorkoutRepository {
public:
    // Every call takes a client from `client` afresh.
    explicit WorkoutRepository(BackendClientSource client) : m_client(std::move(client)) {}

    QCoro::Task<std::vector<Equipment>> fetchEquipment() override;
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override;
    QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters query) override;
    QCoro::Task<Workout> getWorkout(std::string userId, std::int64_t templateId) override;
    QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(std::optional<std::string> tags) override;

private:
    BackendClientSource m_client;
};

} // namespace voqa::workout
