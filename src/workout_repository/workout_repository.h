#pragma once

// The workout feature's way to the backend: five GET operations on the provider-built client, each
// following its response envelope. Nothing is cached; every call asks the backend.

#include "platform/http/query.h"
#include "platform/state/state.h"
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
    // Keeps the container of the provider's reference: the client is read from it afresh on every call.
    explicit WorkoutRepository(state::Ref &ref) : m_container(ref.container()) {}

    QCoro::Task<std::vector<Equipment>> fetchEquipment() override;
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override;
    QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters query) override;
    QCoro::Task<Workout> getWorkout(std::string userId, std::int64_t templateId) override;
    QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(std::optional<std::string> tags) override;

private:
    state::Container &m_container;
};

std::shared_ptr<IWorkoutRepository> workoutRepository(state::Ref &ref);

inline const state::Provider<std::shared_ptr<IWorkoutRepository>>
    workoutRepositoryProvider("workoutRepositoryProvider", state::Lifetime::KeepAlive, workoutRepository);

} // namespace voqa::workout
