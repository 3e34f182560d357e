#include "platform/system/system_navigator.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace voqa::system;

TEST(SystemNavigator, PopAsksTheHostOnceOnALaterTurn) {
    SystemNavigator navigator;
    int closes = 0;
    navigator.setPopHandler([&closes] { ++closes; });
    navigator.pop();
    navigator.pop();
    EXPECT_EQ(closes, 0) << "the caller must have returned before the view closes";
    voqa::test::settle();
    EXPECT_EQ(closes, 1);
    navigator.pop();
    voqa::test::settle();
    EXPECT_EQ(closes, 2);
}

TEST(SystemNavigator, PopWithoutAHostActionDoesNothing) {
    SystemNavigator navigator;
    navigator.pop();
    voqa::test::settle();
    int closes = 0;
    navigator.setPopHandler([&closes] { ++closes; });
    voqa::test::settle();
    EXPECT_EQ(closes, 0) << "an earlier request must not fire a handler installed later";
    navigator.setPopHandler({});
    navigator.pop();
    voqa::test::settle();
    EXPECT_EQ(closes, 0);
}

TEST(SystemNavigator, AHandlerMayDestroyTheNavigator) {
    auto *navigator = new SystemNavigator;
    bool closed = false;
    navigator->setPopHandler([&closed, navigator] {
        closed = true;
        delete navigator;
    });
    navigator->pop();
    voqa::test::settle();
    EXPECT_TRUE(closed);
}

TEST(SystemNavigator, APendingPopIsDroppedWithTheNavigator) {
    int closes = 0;
    {
        SystemNavigator navigator;
        navigator.setPopHandler([&closes] { ++closes; });
        navigator.pop();
    }
    voqa::test::settle();
    EXPECT_EQ(closes, 0);
}
