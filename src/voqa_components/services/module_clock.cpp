#include "voqa_components/services/module_clock.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

namespace voqa {

namespace {

struct AlarmAwaiter {
    media::ClockAlarm &alarm;
    qint64 ms;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        alarm.start(ms, [waiting] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        });
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> waitOn(std::shared_ptr<media::CountdownClock> clock, qint64 ms) {
    const std::unique_ptr<media::ClockAlarm> alarm = clock->createAlarm();
    co_await AlarmAwaiter{*alarm, ms};
}

} // namespace voqa
