/*
 * Counts a preset down on an injected clock, with one alarm waking it only when the whole-second
 * reading is due to change. Earlier runs add up in m_elapsedBeforeStartMs, and the current run
 * adds clock time since m_startedAtMs. Listeners may destroy the timer inside any signal or
 * action, so every emitting path checks a QPointer afterwards.
 */
#include "platform/media/countdown_timer.h"

#include <QPointer>
#include <algorithm>

namespace voqa::media {

namespace {
int wholeSeconds(qint64 ms) {
    return int(ms / 1000);
}
} // namespace

// The alarm comes from m_clock, so m_clock must be declared and set first; a negative preset
// counts as zero.
CountdownTimer::CountdownTimer(qint64 presetMs, Actions actions, std::shared_ptr<CountdownClock> clock,
                               QObject *parent)
    : QObject(parent), m_presetMs(std::max<qint64>(presetMs, 0)), m_actions(std::move(actions)),
      m_clock(std::move(clock)), m_alarm(m_clock->createAlarm()), m_seconds(wholeSeconds(m_presetMs)) {}

CountdownTimer::~CountdownTimer() {
    m_alarm->cancel();
}

qint64 CountdownTimer::remainingMs() const {
    qint64 elapsed = m_elapsedBeforeStartMs;
    if (m_running)
        elapsed += m_clock->nowMs() - m_startedAtMs;
    // With a 10 000 ms preset, 3 000 ms from earlier runs and 2 500 ms in this one, 4 500 remain.
    return std::max<qint64>(m_presetMs - elapsed, 0);
}

void CountdownTimer::start() {
    // A finished run does not restart until reset().
    if (m_running || (m_endReported && remainingMs() == 0))
        return;
    m_startedAtMs = m_clock->nowMs();
    setRunning(true);
    scheduleNext();
}

void CountdownTimer::stop() {
    if (!m_running)
        return;
    // Catch up first: a wake-up that is due but not yet delivered still counts.
    QPointer<CountdownTimer> self(this);
    onAlarm();
    if (!self || !m_running)
        return;
    m_elapsedBeforeStartMs += m_clock->nowMs() - m_startedAtMs;
    m_alarm->cancel();
    setRunning(false);
}

void CountdownTimer::reset() {
    m_alarm->cancel();
    m_elapsedBeforeStartMs = 0;
    m_endReported = false;
    QPointer<CountdownTimer> self(this);
    setRunning(false);
    if (self)
        publishSeconds();
}

void CountdownTimer::scheduleNext() {
    const qint64 remaining = remainingMs();
    const int seconds = wholeSeconds(remaining);
    // The reading drops to seconds - 1 one millisecond after seconds * 1000 remain; at 0 the run ends.
    const qint64 delay = seconds == 0 ? remaining : remaining - qint64(seconds) * 1000 + 1;
    m_alarm->start(delay, [this] { onAlarm(); });
}

void CountdownTimer::onAlarm() {
    if (!m_running)
        return;
    QPointer<CountdownTimer> self(this);
    if (!publishSeconds() || !m_running)
        return;
    if (remainingMs() > 0) {
        scheduleNext(); // also covers a wake-up that came early
        return;
    }
    // Pins the remaining time to exactly zero even if the clock overshot.
    m_elapsedBeforeStartMs = m_presetMs;
    m_alarm->cancel();
    setRunning(false);
    // A runningChanged listener may have destroyed the timer; the end is reported once per run.
    if (!self || m_endReported)
        return;
    m_endReported = true;
    emit ended();
    // A copy: the action may destroy this timer, and with it the original.
    if (auto onEnded = self ? m_actions.onEnded : nullptr)
        onEnded();
}

bool CountdownTimer::publishSeconds() {
    const int seconds = wholeSeconds(remainingMs());
    if (seconds == m_seconds)
        return true;
    m_seconds = seconds;
    QPointer<CountdownTimer> self(this);
    emit secondsChanged(seconds);
    if (auto onSecondChanged = self ? m_actions.onSecondChanged : nullptr)
        onSecondChanged(seconds);
    return !self.isNull();
}

void CountdownTimer::setRunning(bool running) {
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged(running);
}

} // namespace voqa::media
