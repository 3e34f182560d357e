#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace voqa::media {

// A one-shot wake-up call of a clock.
class ClockAlarm {
public:
    virtual ~ClockAlarm() = default;
    // Calls fire once, delayMs from now (replacing any pending call).
    virtual void start(qint64 delayMs, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

// Monotonic time and wake-ups, so count-downs can be driven by hand in tests.
class CountdownClock {
public:
    virtual ~CountdownClock() = default;
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<ClockAlarm> createAlarm() = 0;
};

// The real clock: QElapsedTimer for the time, precise QTimers for the wake-ups.
class SteadyClock final : public CountdownClock {
public:
    SteadyClock();
    qint64 nowMs() const override;
    std::unique_ptr<ClockAlarm> createAlarm() override;
    static std::shared_ptr<SteadyClock> shared();

private:
    qint64 m_startNs;
};

// A clock that only moves when told to. Alarms fire inside advance(), in time order, each with the clock
// set to its own due time.
class ManualClock final : public CountdownClock, public std::enable_shared_from_this<ManualClock> {
public:
    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<ClockAlarm> createAlarm() override;
    void advance(qint64 ms);
    int pendingAlarms() const;

private:
    struct Pending {
        qint64 due = 0;
        quint64 order = 0;
        std::function<void()> fire;
    };
    friend class ManualAlarm;
    quint64 schedule(qint64 due, std::function<void()> fire);
    void unschedule(quint64 id);

    qint64 m_now = 0;
    quint64 m_nextId = 0;
    std::vector<std::pair<quint64, Pending>> m_pending;
};

} // namespace voqa::media
