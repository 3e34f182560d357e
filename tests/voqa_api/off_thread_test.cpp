#include "voqa_api/off_thread.h"

#include "test_support.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace voqa::api {
namespace {

TEST(RunOffThread, TheWorkRunsOnAnotherThreadWhileTheCallersLoopKeepsTurning) {
    // The work waits until the caller's event loop has turned three times: on the caller's own thread
    // it would wait for ever (bounded here by the semaphore's limit) and report false.
    QSemaphore turned;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (++ticks == 3)
            turned.release();
    });
    ticker.start(0);
    QThread *const caller = QThread::currentThread();
    const auto [otherThread, sawTurns] = test::awaitResult(runOffThread([caller, &turned] {
        return std::pair{QThread::currentThread() != caller, turned.tryAcquire(1, 5000)};
    }));
    EXPECT_TRUE(otherThread);
    EXPECT_TRUE(sawTurns);
}

TEST(RunOffThread, HandsOverTheResultAndRethrowsOnTheCallersThread) {
    const std::vector<int> list = test::awaitResult(runOffThread([] { return std::vector<int>(1000, 7); }));
    EXPECT_EQ(list, std::vector<int>(1000, 7));
    EXPECT_THROW(test::awaitResult(runOffThread([]() -> int { throw std::invalid_argument("bad"); })),
                 std::invalid_argument);
}

} // namespace
} // namespace voqa::api
