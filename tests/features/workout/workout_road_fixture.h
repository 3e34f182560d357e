#pragma once

// The module on the sandbox backend with its clock moved by hand, so timed screens pass without waiting.

#include "module_road.h"
#include "platform/clock/countdown_clock.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/services/module_clock.h"

#include <memory>

namespace voqa::test {

class WorkoutRoadFixture : public ModuleRoad {
protected:
    void SetUp() override {
        ModuleRoad::SetUp();
        run->container().notifier(moduleClockProvider)->use(clock);
    }
    // Every wait still pending ends while the module lives.
    void TearDown() override {
        clock->advance(3600 * 1000);
        settle();
        ModuleRoad::TearDown();
    }

    // The item, once shown and no page is moving.
    QQuickItem *shown(const QString &name) {
        QQuickItem *found = waitFor(name);
        QQuickItem *stack = findItem(run->window()->contentItem(), "navigatorView");
        const bool still =
            found && (!stack || QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, 5000));
        EXPECT_TRUE(still) << name.toStdString() << " not shown";
        return still ? found : nullptr;
    }
    void tapShown(const QString &name) {
        QQuickItem *item = shown(name);
        ASSERT_TRUE(item) << name.toStdString();
        tap(item);
    }
    // Moves the module's clock and lets the waits that end resume.
    void advance(qint64 ms) {
        clock->advance(ms);
        settle();
    }
    UsageData usage() { return run->container().read(usageDataManagerProvider); }

    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
};

} // namespace voqa::test
