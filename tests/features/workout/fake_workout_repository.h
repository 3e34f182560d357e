#pragma once

// A workout repository answering from fields, recording every call in order; an operation named in
// `failing` throws the plain exception a real one would, one in `stalled` answers only when
// `releaseStalled()` is called (then with a failure), so no call is left suspended when a test ends.

#include "provider_client/plain_exception.h"
#include "workout_repository/workout_repository.h"

#include <QCoro/QCoroTask>

#include <coroutine>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace voqa::test {

class FakeWorkoutRepository : public workout::IWorkoutRepository {
public:
    // "fetchTemplateAttributes", "fetchEquipment", "getWorkoutFromAttributes duration=30&user_id=u" (the
    // query unencoded),
    // "getWorkout u 7", "getPregeneratedWorkouts recommended" / "getPregeneratedWorkouts -".
    std::vector<std::string> calls;
    workout::TemplateAttributes attributes{{"Strength", "Cardio"}, {15, 30, 45}, {"Upper Body", "Core"}};
    std::vector<workout::Equipment> equipment{{3, "Kettlebell"}, {9, "Bench"}, {12, "Band"}};
    workout::Workout workout;
    std::vector<workout::WorkoutTemplate> recommended;
    std::vector<workout::WorkoutTemplate> templates;
    std::set<std::string> failing;
    std::set<std::string> stalled;

    QCoro::Task<std::vector<workout::Equipment>> fetchEquipment() override {
        co_await answer("fetchEquipment", "fetchEquipment");
        co_return copy(equipment);
    }
    QCoro::Task<workout::TemplateAttributes> fetchTemplateAttributes() override {
        co_await answer("fetchTemplateAttributes", "fetchTemplateAttributes");
        co_return copy(attributes);
    }
    QCoro::Task<workout::Workout> getWorkoutFromAttributes(http::QueryParameters query) override {
        std::string text;
        for (const auto &[key, value] : query)
            text += (text.empty() ? "" : "&") + key + "=" + value;
        co_await answer("getWorkoutFromAttributes", "getWorkoutFromAttributes " + text);
        co_return copy(workout);
    }
    QCoro::Task<workout::Workout> getWorkout(std::string userId, std::int64_t templateId) override {
        co_await answer("getWorkout", "getWorkout " + userId + " " + std::to_string(templateId));
        co_return copy(workout);
    }
    QCoro::Task<std::vector<workout::WorkoutTemplate>>
    getPregeneratedWorkouts(std::optional<std::string> tags) override {
        co_await answer("getPregeneratedWorkouts", "getPregeneratedWorkouts " + tags.value_or("-"));
        co_return copy(tags ? recommended : templates);
    }

    // Ends every stalled call with a failure.
    void releaseStalled() {
        auto waiting = std::move(m_stalled);
        m_stalled.clear();
        for (auto handle : waiting)
            handle.resume();
    }

    int count(const std::string &prefix) const {
        int n = 0;
        for (const auto &call : calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

private:
    // QCoro moves from a named value handed to co_return, even a member: hand it a copy.
    template <typename T> static T copy(const T &value) { return value; }

    struct Stall {
        std::vector<std::coroutine_handle<>> &waiting;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };

    QCoro::Task<> answer(const std::string &operation, std::string call) {
        calls.push_back(std::move(call));
        if (stalled.count(operation)) {
            co_await Stall{m_stalled};
            throw voqa::Exception("Error " + operation + " stalled");
        }
        if (failing.count(operation))
            throw voqa::Exception("Error " + operation);
    }

    std::vector<std::coroutine_handle<>> m_stalled;
};

} // namespace voqa::test
