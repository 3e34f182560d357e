#pragma once

#include "platform/clock/countdown_clock.h"

#include <QObject>
#include <functional>
#include <memory>

namespace voqa::media {

// A count-down stop-watch. It counts from a preset (in milliseconds) towards zero while running; stopping
// keeps the remaining time, reset goes back to the preset.
//
// remainingSeconds is the remaining time in whole seconds, rounded down: a 30 000 ms preset reads 30 until
// the first millisecond has run, then 29 for a full second, ... and 0 during the last second. Each change of
// it is reported (secondsChanged and the onSecondChanged action); it is not reported at creation. When
// the remaining time reaches zero the timer stops and reports the end (ended and the onEnded action) once
// per run; a run lasts from the preset (creation or reset) to zero.
class CountdownTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(qint64 presetMs READ presetMs CONSTANT)
public:
    struct Actions {
        std::function<void(int seconds)> onSecondChanged;
        std::function<void()> onEnded;
    };

    explicit CountdownTimer(qint64 presetMs, Actions actions = {},
                            std::shared_ptr<CountdownClock> clock = SteadyClock::shared(),
                            QObject *parent = nullptr);
    ~CountdownTimer() override;

    qint64 presetMs() const { return m_presetMs; }
    bool isRunning() const { return m_running; }
    qint64 remainingMs() const;
    int remainingSeconds() const { return m_seconds; }

    Q_INVOKABLE void start();
    // Keeps the remaining time.
    Q_INVOKABLE void stop();
    // Stops and goes back to the preset; the next start begins a new run.
    Q_INVOKABLE void reset();

signals:
    void secondsChanged(int seconds);
    void runningChanged(bool running);
    void ended();

private:
    void onAlarm();
    void scheduleNext();
    void setRunning(bool running);
    // Updates the reported seconds; false when the timer was destroyed by a listener.
    bool publishSeconds();

    qint64 m_presetMs;
    Actions m_actions;
    std::shared_ptr<CountdownClock> m_clock;
    std::unique_ptr<ClockAlarm> m_alarm;
    qint64 m_elapsedBeforeStartMs = 0;
    qint64 m_startedAtMs = 0;
    bool m_running = false;
    bool m_endReported = false;
    int m_seconds;
};

} // namespace voqa::media
