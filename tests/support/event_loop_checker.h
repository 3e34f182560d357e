#pragma once

// Proof that an event loop kept turning while something else ran: work on another thread, a long await.

#include <QSemaphore>
#include <QTimer>

#include <atomic>

namespace voqa::test {

// Counts the turns of the event loop of the thread it is made on.
class EventLoopChecker {
public:
    explicit EventLoopChecker(int turns = 3) : m_turns(turns) {
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            if (++m_ticks == m_turns)
                m_turned.release();
        });
        m_ticker.start(0);
    }

    // From any other thread: waits until the loop has turned often enough; false when it has not
    // within `ms` (on the loop's own thread it cannot turn while this waits).
    bool waitForTurns(int ms = 5000) {
        if (!m_turned.tryAcquire(1, ms))
            return false;
        m_turned.release();
        return true;
    }
    // On any thread: whether the loop has turned often enough so far.
    bool turned() const { return m_ticks.load() >= m_turns; }

private:
    const int m_turns;
    std::atomic<int> m_ticks = 0;
    QSemaphore m_turned;
    QTimer m_ticker;
};

} // namespace voqa::test
