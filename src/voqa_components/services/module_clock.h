#pragma once

// The module's time source for its waits and count-downs. Tests put a manual clock in its place, so a
// road through timed screens runs without waiting.

#include "platform/clock/countdown_clock.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace voqa {

class ModuleClock : public state::Notifier<std::shared_ptr<media::CountdownClock>> {
public:
    std::shared_ptr<media::CountdownClock> build() override { return media::SteadyClock::shared(); }
    void use(std::shared_ptr<media::CountdownClock> clock) { setState(std::move(clock)); }
};

inline const state::NotifierProvider<ModuleClock> moduleClockProvider("moduleClockProvider",
                                                                      state::Lifetime::KeepAlive);

// Finishes `ms` after now on `clock`, on a later turn of the event loop (never inside the clock's own
// call, so the waiting code may drop its alarm).
QCoro::Task<> waitOn(std::shared_ptr<media::CountdownClock> clock, qint64 ms);

} // namespace voqa
