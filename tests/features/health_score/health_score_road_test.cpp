/*
 * Drives the module against the sandbox backend, from the movement health dashboard to the health
 * score page. openFor() starts on the dashboard for a given user, taps the health score tile and
 * checks the two-route stack. Each test then inspects the page for one sandbox user: seven flags,
 * four flags, no data, or a wrong API key.
 */
#include "module_road.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

// The page on the sandbox backend, opened from the dashboard.
class HealthScoreRoad : public test::ModuleRoad {
protected:
    void openFor(const std::string &userId) {
        open({{"startingPage", "movement-health-dashboard"}, {"userId", userId}});
        // Without this wait the tile could be searched for before the dashboard is the only route.
        ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
        QQuickItem *tile = waitFor("tile_health-score");
        ASSERT_TRUE(tile);
        test::tap(tile);
        ASSERT_TRUE(waitForRoutes({"movement-health-dashboard", "health-score"}));
    }
    // Counts flagRow0, flagRow1 and so on, stopping at the first index that is not found.
    int shownRows() {
        int rows = 0;
        while (find("flagRow" + QString::number(rows)))
            ++rows;
        return rows;
    }
    // A missing item gives an empty string, so the comparison fails instead of dereferencing null.
    QString text(const char *name) {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }
};

TEST_F(HealthScoreRoad, SevenFlagsShowThreeThenAllAndBack) {
    openFor("demo-user");
    ASSERT_TRUE(waitFor("scoreText"));
    EXPECT_EQ(text("scoreText"), "74");
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(text("seeAllText"), "SEE ALL");
    ASSERT_TRUE(find("healthScoreTitle"));

    test::tap(find("seeAllButton"));
    // Expanding shows all 7 rows, shrinks the score card from 275x235 to 200x180 and the ring to
    // 130, and folds the header to height 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRows() == 7; }, 3000));
    EXPECT_EQ(text("seeAllText"), "SEE LESS");
    QQuickItem *card = find("scoreCard");
    ASSERT_TRUE(card);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->width() == 200 && card->height() == 180; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("scoreRing")->width() == 130; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("healthScoreHeader")->height() == 0; }, 3000));

    test::tap(find("seeAllButton"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownRows() == 3; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->width() == 275 && card->height() == 235; }, 3000));
}

TEST_F(HealthScoreRoad, FourFlagsAllShownAlternatingWithTheirColours) {
    openFor("four-flags");
    ASSERT_TRUE(waitFor("scoreText"));
    EXPECT_EQ(text("scoreText"), "100");
    EXPECT_EQ(shownRows(), 4);
    // Searched without the visible-only filter so the hidden button is still found and its
    // visibility can be asserted.
    QQuickItem *toggle = test::findItem(run->window()->contentItem(), "seeAllButton");
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isVisible());
    // Expected ARGB of each row's square, in row order.
    const QRgb squares[] = {0xFF38BFA7, 0xFF000000, 0xFFF1E643, 0xFFF05449}; // "red" is not "RED"
    for (int i = 0; i < 4; ++i) {
        QQuickItem *row = find("flagRow" + QString::number(i));
        ASSERT_TRUE(row);
        QQuickItem *square = test::findItem(row, "flagSquare");
        QQuickItem *cardOf = test::findItem(row, "flagCard");
        ASSERT_TRUE(square && cardOf);
        EXPECT_EQ(square->property("color").value<QColor>().rgba(), squares[i]) << i;
        // Beige for the first, third, ... row, white for the others.
        EXPECT_EQ(cardOf->property("color").value<QColor>() == QColor("white"), i % 2 == 1) << i;
    }
}

TEST_F(HealthScoreRoad, NoScoreAndNoFlags) {
    openFor("new-user");
    ASSERT_TRUE(waitFor("scoreText"));
    EXPECT_EQ(text("scoreText"), "0");
    EXPECT_TRUE(find("bodySegmentsTitle"));
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(HealthScoreRoad, FailureShowsTheErrorScreenWhoseButtonLeavesThePage) {
    // The wrong API key makes the fetch fail, so the error screen replaces the page. Its back
    // button must pop back to the dashboard.
    open({{"startingPage", "movement-health-dashboard"}, {"userId", "demo-user"}, {"apiKey", "wrong-key"}});
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
    test::tap(waitFor("tile_health-score"));
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard", "health-score"}));
    QQuickItem *back = waitFor("goBackButton");
    ASSERT_TRUE(back);
    test::tap(back);
    EXPECT_TRUE(waitForRoutes({"movement-health-dashboard"}));
}

} // namespace
} // namespace voqa
