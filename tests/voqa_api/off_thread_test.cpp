#include "voqa_api/off_thread.h"

#include "event_loop_checker.h"
#include "test_support.h"

#include <QThread>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace voqa::api {
namespace {

TEST(RunOffThread, TheWorkRunsOnAnotherThreadWhileTheCallersLoopKeepsTurning) {
    // The work waits until the caller's event loop has turned: on the caller's own thread it would wait
    // for ever (bounded here by the checker's limit) and report false.
    test::EventLoopChecker loop;
    QThread *const caller = QThread::currentThread();
    const auto [otherThread, sawTurns] = test::awaitResult(runOffThread([caller, &loop] {
        return std::pair{QThread::currentThread() != caller, loop.waitForTurns()};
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
