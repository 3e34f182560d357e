#include "platform/system/app_lifecycle.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace voqa::system;
using State = AppLifecycle::State;

TEST(AppLifecycle, MapsEveryApplicationState) {
    EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationActive), State::resumed);
    EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationInactive), State::inactive);
    EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationSuspended), State::paused);
    EXPECT_EQ(AppLifecycle::fromApplicationState(Qt::ApplicationHidden), State::paused);
}

TEST(AppLifecycle, SignalsEachChangeOfTheMappedState) {
    AppLifecycle lifecycle;
    lifecycle.handleApplicationState(Qt::ApplicationActive);
    ASSERT_EQ(lifecycle.state(), State::resumed);
    QSignalSpy changed(&lifecycle, &AppLifecycle::stateChanged);

    const Qt::ApplicationState sequence[] = {Qt::ApplicationInactive, Qt::ApplicationHidden,
                                             Qt::ApplicationSuspended, Qt::ApplicationActive,
                                             Qt::ApplicationActive};
    for (Qt::ApplicationState state : sequence)
        lifecycle.handleApplicationState(state);

    // Hidden then suspended is one stay in the background; the repeated active is no change.
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).value<State>(), State::inactive);
    EXPECT_EQ(changed.at(1).at(0).value<State>(), State::paused);
    EXPECT_EQ(changed.at(2).at(0).value<State>(), State::resumed);
    EXPECT_EQ(lifecycle.state(), State::resumed);
}

TEST(AppLifecycle, FollowsTheApplicationsStateChangeSignal) {
    AppLifecycle lifecycle;
    lifecycle.handleApplicationState(Qt::ApplicationActive);
    QSignalSpy changed(&lifecycle, &AppLifecycle::stateChanged);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(lifecycle.state(), State::paused);
}
