#pragma once

// How long the UI thread goes without turning: a timer that wants to run every millisecond sees the wall
// time between turns; the thread's own CPU clock tells the work in such a gap, and the scheduler's account
// of the time the thread sat ready for a core (busy machine) tells the rest from a wait (the thread
// blocked on something). With a window attached, the time the UI thread is held while the render thread
// takes the scene (from the end of the frame's animations to the end of its synchronisation) is told
// apart from the other waits: that one is the frame's own, a bare window pays it too.
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <time.h>

namespace voqa::bench {

class UiThreadWatch {
public:
    UiThreadWatch() {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_lastCpu = threadCpuNs();
        m_lastReady = readyNs();
        m_timer.start(1);
    }
    // Tells the frames' synchronisation in window apart from the other waits.
    void attach(QQuickWindow *window) {
        // The render thread may still run a slot while the watch goes away: what it writes outlives both.
        auto sync = m_sync;
        QObject::connect(
            window, &QQuickWindow::afterAnimating, &m_timer,
            [sync] { sync->startNs.store(sync->clock.nsecsElapsed()); }, Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::afterSynchronizing, &m_timer,
            [sync] {
                const qint64 start = sync->startNs.exchange(-1);
                const qint64 held = sync->clock.nsecsElapsed() - start;
                if (start >= 0 && held > 0)
                    sync->heldNs.fetch_add(held);
            },
            Qt::DirectConnection);
    }
    void tick() {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        const qint64 ready = readyNs();
        const qint64 wait = (now - m_last) - (cpu - m_lastCpu) - (ready - m_lastReady);
        if (now - m_last > m_longest) {
            m_longestCpu = cpu - m_lastCpu;
            m_longestReady = ready - m_lastReady;
        }
        m_longest = std::max(m_longest, now - m_last);
        m_busiest = std::max(m_busiest, cpu - m_lastCpu);
        m_longestWait = std::max(m_longestWait, wait);
        const qint64 held = std::min(m_sync->heldNs.exchange(0), std::max<qint64>(wait, 0));
        m_heldTotal += held;
        m_longestOtherWait = std::max(m_longestOtherWait, wait - held);
        m_last = now;
        m_lastCpu = cpu;
        m_lastReady = ready;
    }
    // Wall milliseconds of the longest gap, up to now.
    double longestMs() {
        tick();
        return double(m_longest) / 1e6;
    }
    // Of the longest gap: the thread's own CPU time, and the time it sat ready without a core.
    double longestGapCpuMs() const { return double(m_longestCpu) / 1e6; }
    double longestGapReadyMs() const { return double(m_longestReady) / 1e6; }
    // All the time the thread was held by the frames' synchronisation in the attached window.
    double syncHeldMs() const { return double(m_heldTotal) / 1e6; }
    // The most CPU time the thread spent between two turns (what it did, not what the machine let it do).
    double busiestMs() const { return double(m_busiest) / 1e6; }
    // The longest part of a gap in which the thread neither ran nor waited for a core: it was blocked.
    double longestWaitMs() const { return double(m_longestWait) / 1e6; }
    // The same, less the frames' synchronisation in the attached window.
    double longestOtherWaitMs() const { return double(m_longestOtherWait) / 1e6; }

private:
    static qint64 threadCpuNs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
    }
    // Nanoseconds this thread has spent ready to run without a core (no more than last time where the
    // kernel does not say).
    qint64 readyNs() const {
        std::FILE *file = std::fopen("/proc/thread-self/schedstat", "r");
        if (!file)
            return m_lastReady;
        long long running = 0, waiting = 0;
        const bool read = std::fscanf(file, "%lld %lld", &running, &waiting) == 2;
        std::fclose(file);
        return read ? std::max<qint64>(waiting, m_lastReady) : m_lastReady;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    qint64 m_lastReady = 0;
    qint64 m_longest = 0;
    qint64 m_busiest = 0;
    qint64 m_longestWait = 0;
    qint64 m_longestOtherWait = 0;
    qint64 m_longestCpu = 0;
    qint64 m_longestReady = 0;
    qint64 m_heldTotal = 0;
    // The UI thread held by the frames' synchronisation since the last turn.
    struct Sync {
        QElapsedTimer clock;
        std::atomic<qint64> startNs{-1};
        std::atomic<qint64> heldNs{0};
    };
    std::shared_ptr<Sync> m_sync = [] {
        auto sync = std::make_shared<Sync>();
        sync->clock.start();
        return sync;
    }();
};

} // namespace voqa::bench
