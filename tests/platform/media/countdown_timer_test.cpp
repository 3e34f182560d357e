/*
 * Tests CountdownTimer against a ManualClock that only moves when a test advances it, so every
 * reading and the end can be checked to the millisecond. makeTimer routes the per-second action,
 * the end action and both Qt signals into one Recorder, and tests then compare what was recorded
 * and at which clock time. A reading is the remaining time in whole seconds rounded down, and the
 * end is reported once, when no milliseconds remain. Further tests cover stopping and resuming,
 * reset, a zero preset, a stop or a delete from inside a handler, wake-ups that come early, and
 * one run on the real clock.
 */
#include "platform/media/countdown_timer.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using voqa::media::CountdownTimer;
using voqa::media::ManualClock;

namespace {

// Records everything a timer reports.
struct Recorder {
    std::vector<int> seconds;     // from the action
    std::vector<int> signalled;   // from the signal
    std::vector<qint64> endTimes; // clock time of each end
    // Each runningChanged value in order, so a run that starts and ends gives {true, false}.
    std::vector<bool> running;
};

class CountdownTimerTest : public ::testing::Test {
protected:
    // Every callback captures this and the end action reads the clock member only when it fires,
    // so the fixture must outlive the timer, and a clock replaced before this call is the one
    // whose time is recorded.
    std::unique_ptr<CountdownTimer> makeTimer(qint64 presetMs) {
        auto timer = std::make_unique<CountdownTimer>(
            presetMs,
            CountdownTimer::Actions{[this](int s) { rec.seconds.push_back(s); },
                                    [this] { rec.endTimes.push_back(clock->nowMs()); }},
            clock);
        QObject::connect(timer.get(), &CountdownTimer::secondsChanged,
                         [this](int s) { rec.signalled.push_back(s); });
        QObject::connect(timer.get(), &CountdownTimer::runningChanged,
                         [this](bool r) { rec.running.push_back(r); });
        return timer;
    }

    // Shared because the timer keeps its own reference to it; tests that loop replace it so that
    // each case starts again at time 0.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Recorder rec;
};

std::vector<int> countDownFrom(int first) {
    std::vector<int> v;
    for (int s = first; s >= 0; --s)
        v.push_back(s);
    return v;
}

TEST_F(CountdownTimerTest, ReadsWholeSecondsRoundedDownAndEndsOnceAtZero) {
    auto timer = makeTimer(30000);
    EXPECT_EQ(timer->remainingSeconds(), 30);
    EXPECT_FALSE(timer->isRunning());

    timer->start();
    EXPECT_TRUE(timer->isRunning());
    EXPECT_EQ(timer->remainingSeconds(), 30);
    EXPECT_TRUE(rec.seconds.empty()) << "the starting value is not a change";

    // 30000 ms becomes 29999 ms, which already reads 29.
    clock->advance(1);
    EXPECT_EQ(timer->remainingSeconds(), 29);
    clock->advance(999); // 29 000 ms left
    EXPECT_EQ(timer->remainingSeconds(), 29);
    // 28999 ms reads 28, so a reading changes one millisecond after a whole second has passed, not
    // on it.
    clock->advance(1);
    EXPECT_EQ(timer->remainingSeconds(), 28);

    clock->advance(28998); // 1 ms left
    EXPECT_EQ(timer->remainingSeconds(), 0);
    EXPECT_TRUE(rec.endTimes.empty());
    // With 1 ms left the reading is already 0, but the timer keeps running until the remaining
    // time is exactly zero.
    EXPECT_TRUE(timer->isRunning());

    clock->advance(1);
    // The end comes at clock time 30000, exactly the preset after a start at time 0.
    EXPECT_EQ(rec.endTimes, std::vector<qint64>{30000});
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(timer->remainingMs(), 0);
    EXPECT_EQ(rec.seconds, countDownFrom(29));
    EXPECT_EQ(rec.signalled, rec.seconds);
    EXPECT_EQ(rec.running, (std::vector<bool>{true, false}));

    // After its end the timer has 0 ms left, so start has nothing to run and no alarm may stay
    // scheduled on the clock.
    clock->advance(60000);
    timer->start(); // nothing left to run
    timer->stop();
    clock->advance(60000);
    EXPECT_EQ(rec.endTimes.size(), 1u);
    EXPECT_EQ(clock->pendingAlarms(), 0);
}

TEST_F(CountdownTimerTest, ChangesAreReportedOnTheMillisecondTheyHappen) {
    struct Case {
        qint64 preset;
        std::vector<std::pair<qint64, int>> changes; // clock time, new reading
        qint64 end;
    };
    // Each case gives the preset, the clock times of its changes and its end. For 2500, 2 is shown
    // at the start; at 501 ms 1999 remain (reads 1), and at 1501 ms 999 remain (reads 0). A 999
    // preset already reads 0, so only the end is reported.
    const std::vector<Case> cases = {
        {2500, {{501, 1}, {1501, 0}}, 2500},
        {1000, {{1, 0}}, 1000},
        {999, {}, 999},
        {3000, {{1, 2}, {1001, 1}, {2001, 0}}, 3000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preset);
        clock = std::make_shared<ManualClock>();
        rec = {};
        std::vector<std::pair<qint64, int>> seen;
        auto timer = makeTimer(c.preset);
        // A second connection records the clock time of each change beside its value.
        QObject::connect(timer.get(), &CountdownTimer::secondsChanged,
                         [&](int s) { seen.emplace_back(clock->nowMs(), s); });
        timer->start();
        // A single advance well past the preset must still deliver every change at its own
        // millisecond, not all at the advance's final time.
        clock->advance(c.preset + 5000);
        EXPECT_EQ(seen, c.changes);
        EXPECT_EQ(rec.endTimes, std::vector<qint64>{c.end});
    }
}

TEST_F(CountdownTimerTest, StopKeepsTheRemainingTimeAndStartResumes) {
    auto timer = makeTimer(30000);
    timer->start();
    // 10500 ms gone leaves 19500 ms, which reads 19.
    clock->advance(10500);
    EXPECT_EQ(timer->remainingSeconds(), 19);
    timer->stop();
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(timer->remainingMs(), 19500);

    const auto reportsBefore = rec.seconds.size();
    // While stopped, 100 s of clock time change neither the remaining time nor the reports.
    clock->advance(100000);
    EXPECT_EQ(rec.seconds.size(), reportsBefore);
    EXPECT_EQ(timer->remainingMs(), 19500);
    EXPECT_TRUE(rec.endTimes.empty());

    timer->start();
    clock->advance(500);
    EXPECT_EQ(timer->remainingSeconds(), 19);
    clock->advance(1);
    EXPECT_EQ(timer->remainingSeconds(), 18);
    clock->advance(18998);
    EXPECT_TRUE(rec.endTimes.empty());
    clock->advance(1);
    // Resumed at 110500 with 19500 ms left, so the end comes at 110500 + 19500 = 130000.
    EXPECT_EQ(rec.endTimes, std::vector<qint64>{130000});
    // Across the pause the readings are still 29..0, with none repeated or skipped.
    EXPECT_EQ(rec.seconds, countDownFrom(29));
}

TEST_F(CountdownTimerTest, ResetGoesBackToThePresetAndAllowsANewRun) {
    auto timer = makeTimer(5000);
    timer->start();
    // 2200 ms into 5000 leaves 2800 ms, which reads 2.
    clock->advance(2200);
    EXPECT_EQ(timer->remainingSeconds(), 2);

    timer->reset();
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(timer->remainingSeconds(), 5);
    ASSERT_FALSE(rec.seconds.empty());
    EXPECT_EQ(rec.seconds.back(), 5) << "going back to the preset is a change";
    clock->advance(10000);
    EXPECT_TRUE(rec.endTimes.empty());

    timer->start();
    clock->advance(5000);
    EXPECT_EQ(rec.endTimes.size(), 1u);

    // After an end, reset and start run again and end again, once.
    timer->reset();
    timer->start();
    clock->advance(20000);
    ASSERT_EQ(rec.endTimes.size(), 2u);
    // The clock stood at 2200 at the reset, 12200 at the second start and 17200 at that end; the
    // last start is at 17200, so this end is at 22200.
    EXPECT_EQ(rec.endTimes.back(), 10000 + 5000 + 5000 + 2200);
}

TEST_F(CountdownTimerTest, AZeroPresetEndsOnItsFirstTurn) {
    auto timer = makeTimer(0);
    EXPECT_EQ(timer->remainingSeconds(), 0);
    timer->start();
    EXPECT_TRUE(rec.endTimes.empty()) << "never ends inside start()";
    // An advance of zero lets alarms that are already due fire, and that ends the zero preset.
    clock->advance(0);
    EXPECT_EQ(rec.endTimes.size(), 1u);
    timer->start();
    clock->advance(1000);
    EXPECT_EQ(rec.endTimes.size(), 1u);
}

TEST_F(CountdownTimerTest, AStopFromAChangeHandlerHoldsTheCountDownBeforeItsEnd) {
    auto timer = makeTimer(2000);
    timer->start();
    QObject::connect(timer.get(), &CountdownTimer::secondsChanged, [&](int s) {
        if (s == 0)
            timer->stop();
    });
    // At 1001 ms, 999 ms of the 2000 remain, so the reading drops to 0 and this handler runs
    // before the end could come.
    clock->advance(1001); // the reading drops to 0 and the handler stops the count-down
    EXPECT_FALSE(timer->isRunning());
    EXPECT_TRUE(rec.endTimes.empty());
    timer->start();
    clock->advance(5000);
    EXPECT_EQ(rec.endTimes.size(), 1u);
}

TEST_F(CountdownTimerTest, NothingIsReportedAfterDestruction) {
    struct Case {
        const char *name;
        bool inEnd;
    };
    for (const Case c :
         {Case{"destroyed by its change handler", false}, Case{"destroyed by its end handler", true}}) {
        SCOPED_TRACE(c.name);
        clock = std::make_shared<ManualClock>();
        int reports = 0;
        CountdownTimer *timer = nullptr;
        // The callbacks capture timer by reference, so the pointer assigned here is the one they
        // delete; none of them can run before start.
        timer = new CountdownTimer(3000,
                                   {[&](int) {
                                        ++reports;
                                        if (!c.inEnd)
                                            delete timer;
                                    },
                                    [&] {
                                        ++reports;
                                        if (c.inEnd)
                                            delete timer;
                                    }},
                                   clock);
        // QPointer becomes null when the timer's QObject is destroyed, which proves the delete
        // happened.
        QPointer<CountdownTimer> watch(timer);
        timer->start();
        clock->advance(10000);
        EXPECT_TRUE(watch.isNull());
        // A 3000 preset reports 2, 1 and 0 and then ends, four reports; deleted in its first
        // change handler it reports only once.
        EXPECT_EQ(reports, c.inEnd ? 4 : 1); // 2, 1, 0 and the end / only the first change
        EXPECT_EQ(clock->pendingAlarms(), 0);
    }
    // A timer that simply goes away while running leaves nothing behind.
    {
        auto timer = makeTimer(3000);
        timer->start();
    }
    // Destroying a running timer must cancel its scheduled alarm.
    EXPECT_EQ(clock->pendingAlarms(), 0);
    clock->advance(10000);
    EXPECT_TRUE(rec.endTimes.empty());
}

// Wake-ups that come early, as a QTimer's may (by up to 5%), on the manual clock.
class EarlyClock final : public voqa::media::CountdownClock {
public:
    explicit EarlyClock(std::shared_ptr<ManualClock> clock) : m_clock(std::move(clock)) {}
    qint64 nowMs() const override { return m_clock->nowMs(); }
    std::unique_ptr<voqa::media::ClockAlarm> createAlarm() override {
        struct Early final : voqa::media::ClockAlarm {
            std::unique_ptr<voqa::media::ClockAlarm> inner;
            void start(qint64 delayMs, std::function<void()> fire) override {
                // Each delay is shortened by a twentieth, rounded down: 1200 becomes 1140, and
                // 1000 becomes 950.
                inner->start(delayMs - delayMs / 20, std::move(fire));
            }
            void cancel() override { inner->cancel(); }
        };
        auto alarm = std::make_unique<Early>();
        alarm->inner = m_clock->createAlarm();
        return alarm;
    }

private:
    std::shared_ptr<ManualClock> m_clock;
};

TEST_F(CountdownTimerTest, AnEarlyWakeUpDoesNotEndTheCountDownBeforeItsTime) {
    std::vector<int> seconds;
    std::vector<qint64> ends;
    CountdownTimer timer(1200,
                         {[&](int s) { seconds.push_back(s); }, [&] { ends.push_back(clock->nowMs()); }},
                         std::make_shared<EarlyClock>(clock));
    timer.start();
    // Whatever the early wake-ups do, 1 ms must still remain after 1199 ms and the end must wait
    // for 1200.
    clock->advance(1199);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(timer.remainingMs(), 1);
    clock->advance(1000);
    EXPECT_EQ(ends, (std::vector<qint64>{1200}));
    // A 1200 preset starts at reading 1, so its only change is to 0.
    EXPECT_EQ(seconds, (std::vector<int>{0}));
}

TEST(CountdownTimerSteadyClockTest, RunsToItsEndOnTheRealClock) {
    std::vector<int> seconds;
    bool ended = false;
    // No clock is passed, so the timer runs on its default clock; QTest::qWaitFor spins the event
    // loop for up to 10 s until the end.
    CountdownTimer timer(1200, {[&](int s) { seconds.push_back(s); }, [&] { ended = true; }});
    timer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_EQ(seconds, (std::vector<int>{0}));
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.remainingMs(), 0);
}

} // namespace
