#pragma once

// A module container whose workout repository is a fake and whose clock moves only by hand.

#include "fake_workout_repository.h"
#include "platform/clock/countdown_clock.h"
#include "platform/state/state.h"
#include "test_support.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/services/module_clock.h"
#include "workout_repository/workout_repository.h"

#include <gtest/gtest.h>

#include <memory>

namespace voqa::test {

class WorkoutStateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        container.notifier(moduleClockProvider)->use(clock);
        setUser("u1");
    }
    // Nothing is left waiting: stalled calls fail and every alarm fires while the container lives.
    void TearDown() override {
        repository->releaseStalled();
        clock->advance(3600 * 1000);
        settle();
    }

    void setUser(const std::string &userId) {
        ModuleKeysUpdate update;
        update.userId = userId;
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }
    // Moves the clock and lets the waits that end resume.
    void advance(qint64 ms) {
        clock->advance(ms);
        settle();
    }
    template <typename P> state::Subscription hold(const P &provider) {
        return container.listen(provider, [](const auto *, const auto &) {});
    }

    std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    state::Container container{{workout::workoutRepositoryProvider.overrideWithValue(
        std::shared_ptr<workout::IWorkoutRepository>(repository))}};
};

} // namespace voqa::test
