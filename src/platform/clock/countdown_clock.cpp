/*
 * Provides two clocks behind CountdownClock. SteadyClock reads a process-wide monotonic timer and
 * wakes through single-shot QTimers. ManualClock keeps its own time and a list of pending
 * callbacks that only advance() runs. A ManualAlarm reaches its clock through a weak pointer and
 * holds the id of its entry, so cancelling, restarting or destroying the alarm removes exactly
 * that entry.
 */
#include "platform/clock/countdown_clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace voqa::media {

namespace {

qint64 monotonicNs() {
    // Started on the first call, so every SteadyClock measures from the same origin and subtracts
    // its own start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.nsecsElapsed();
}

class SteadyAlarm final : public ClockAlarm {
public:
    SteadyAlarm() {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The callback is moved out and the slot cleared before it runs, so a callback that
            // calls start() again keeps its new callback.
            auto fire = std::move(m_fire);
            m_fire = nullptr;
            if (fire)
                fire();
        });
    }
    void start(qint64 delayMs, std::function<void()> fire) override {
        m_fire = std::move(fire);
        // QTimer takes an int, so a delay of -5 becomes 0 and delays beyond the int range are
        // capped.
        m_timer.start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
    }
    void cancel() override {
        m_timer.stop();
        m_fire = nullptr;
    }

private:
    QTimer m_timer;
    std::function<void()> m_fire;
};

} // namespace

class ManualAlarm final : public ClockAlarm {
public:
    explicit ManualAlarm(std::weak_ptr<ManualClock> clock) : m_clock(std::move(clock)) {}
    ~ManualAlarm() override { cancel(); }
    void start(qint64 delayMs, std::function<void()> fire) override {
        cancel();
        if (auto clock = m_clock.lock())
            m_id = clock->schedule(clock->nowMs() + std::max<qint64>(delayMs, 0), std::move(fire));
    }
    void cancel() override {
        // An id of 0 means nothing is scheduled, since schedule() hands out ids from 1 upward;
        // once the clock is gone there is nothing left to remove.
        if (auto clock = m_clock.lock(); clock && m_id)
            clock->unschedule(m_id);
        m_id = 0;
    }

private:
    std::weak_ptr<ManualClock> m_clock;
    quint64 m_id = 0;
};

SteadyClock::SteadyClock() : m_startNs(monotonicNs()) {}

qint64 SteadyClock::nowMs() const {
    return (monotonicNs() - m_startNs) / 1000000;
}

std::unique_ptr<ClockAlarm> SteadyClock::createAlarm() {
    return std::make_unique<SteadyAlarm>();
}

std::shared_ptr<SteadyClock> SteadyClock::shared() {
    static const auto clock = std::make_shared<SteadyClock>();
    return clock;
}

std::unique_ptr<ClockAlarm> ManualClock::createAlarm() {
    // weak_from_this is empty unless this ManualClock is owned by a shared_ptr; in that case its
    // alarms never schedule anything.
    return std::make_unique<ManualAlarm>(weak_from_this());
}

quint64 ManualClock::schedule(qint64 due, std::function<void()> fire) {
    // The id also serves as the order, so alarms due at the same time fire in the order they were
    // started.
    const quint64 id = ++m_nextId;
    m_pending.push_back({id, Pending{due, id, std::move(fire)}});
    return id;
}

void ManualClock::unschedule(quint64 id) {
    std::erase_if(m_pending, [id](const auto &entry) { return entry.first == id; });
}

int ManualClock::pendingAlarms() const {
    return int(m_pending.size());
}

void ManualClock::advance(qint64 ms) {
    const qint64 target = m_now + std::max<qint64>(ms, 0);
    for (;;) {
        // The earliest entry is searched for anew on each round, and moved out and erased before
        // its call, because a callback may add or remove entries. For example, with the clock at
        // 100, advance(50) fires alarms due at 120 and then 150, and leaves one due at 151.
        auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const auto &a, const auto &b) {
            return std::tie(a.second.due, a.second.order) < std::tie(b.second.due, b.second.order);
        });
        if (next == m_pending.end() || next->second.due > target)
            break;
        m_now = std::max(m_now, next->second.due);
        auto fire = std::move(next->second.fire);
        m_pending.erase(next);
        fire();
    }
    m_now = target;
}

} // namespace voqa::media
