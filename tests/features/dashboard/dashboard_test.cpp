/*
 * Tests the dashboard's tiles and its close button. A plain test checks that shownDashboardTiles
 * follows the tile table's order whatever order the host lists, drops repeats and unlisted keys,
 * and matches keys case-sensitively. The ModuleRoad tests then open the dashboard on screen. They
 * follow a changed dashboard_items list, open each tile's page over the dashboard, and check where
 * the close button sits. They also check that closing leaves the module once, with a single usage
 * report, even when input piles up.
 */
#include "module_road.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "voqa_components/features/dashboard/dashboard_page.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/persistence/usage_data.h"

namespace voqa {
namespace {

TEST(DashboardTiles, TableOrderWhateverTheHostsOrder) {
    // Each case pairs the host's items with the expected tile keys. In the third case repeated
    // "minis" appear once, "relief" is dropped and "Minis" does not match "minis". The second case
    // shows that the host's order is ignored.
    struct Case {
        std::vector<std::string> items;
        QStringList keys;
    } cases[] = {
        {ModuleKeys::defaultDashboardItems(),
         {"assessments", "prescriptions", "workout", "minis", "health-score"}},
        {{"health-score", "assessments"}, {"assessments", "health-score"}},
        {{"minis", "minis", "relief", "Minis"}, {"minis"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        QStringList keys;
        for (const DashboardTile &tile : shownDashboardTiles(c.items))
            keys << tile.key;
        EXPECT_EQ(keys, c.keys);
    }
    // The health score tile is the last entry in the table.
    const DashboardTile &score = dashboardTiles().back();
    EXPECT_EQ(score.title, "voqa Health Score");
    EXPECT_EQ(score.icon, "assets/icon-health-score.svg");
}

class DashboardRoad : public test::ModuleRoad {
protected:
    // Tiles are items named tile_<key>, and mid(5) strips the five-character "tile_" prefix. Only
    // visible tiles count.
    QStringList shownTiles() {
        QStringList keys;
        for (QQuickItem *item : test::QmlScene::descendants(run->window()->contentItem())) {
            if (item->objectName().startsWith("tile_") && item->isVisible())
                keys << item->objectName().mid(5);
        }
        return keys;
    }
};

TEST_F(DashboardRoad, ShowsTheListedTilesAndFollowsANewList) {
    open({{"startingPage", "movement-health-dashboard"}, {"userId", "demo-user"}});
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
    ASSERT_TRUE(waitFor("tile_health-score"));
    EXPECT_EQ(shownTiles(),
              (QStringList{"assessments", "prescriptions", "workout", "minis", "health-score"}));
    // Tiles stack down the page in that order.
    EXPECT_LT(find("tile_assessments")->mapToScene({0, 0}).y(),
              find("tile_prescriptions")->mapToScene({0, 0}).y());

    // Opening again with a new dashboard_items list updates the page. The change arrives
    // asynchronously, hence the polling wait.
    open({{"startingPage", "movement-health-dashboard"},
          {"dashboard_items", {"health-score", "assessments"}}});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shownTiles() == QStringList{"assessments", "health-score"};
        },
        3000))
        << shownTiles().join(',').toStdString();
    // An empty list hides every tile, but the heading remains.
    open({{"startingPage", "movement-health-dashboard"},
          {"dashboard_items", nlohmann::ordered_json::array()}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTiles().isEmpty(); }, 3000));
    EXPECT_TRUE(find("dashboardHeading"));
}

TEST_F(DashboardRoad, EachTileOpensItsPageOverTheDashboard) {
    open({{"startingPage", "movement-health-dashboard"}, {"userId", "demo-user"}});
    // Each tile key paired with the route its tap should push.
    const std::pair<QString, QString> destinations[] = {
        {"assessments", "assessments"},   {"prescriptions", "prescriptions"},
        {"workout", "workout"},           {"minis", "minis"},
        {"health-score", "health-score"},
    };
    for (const auto &[key, page] : destinations) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
        QQuickItem *card = waitFor("tile_" + key);
        ASSERT_TRUE(card);
        test::tap(card);
        EXPECT_TRUE(waitForRoutes({"movement-health-dashboard", page}));
        // Popping returns to the dashboard so the next tile can be tapped.
        navigator().pop();
    }
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
}

TEST_F(DashboardRoad, CloseButtonStandsLevelWithTheHeadingsMiddle) {
    open({{"startingPage", "movement-health-dashboard"}});
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
    QQuickItem *heading = waitFor("dashboardHeading");
    QQuickItem *close = waitFor("closeButton");
    ASSERT_TRUE(heading && close);
    ASSERT_GT(heading->height(), close->height()); // two lines, taller than the button
    const auto middle = [](QQuickItem *item) { return item->mapToScene({0, item->height() / 2}).y(); };
    // The two vertical centres must agree within one pixel, and the button's right edge must lie
    // right of the heading's.
    EXPECT_NEAR(middle(close), middle(heading), 1.0);
    EXPECT_GT(close->mapToScene({close->width(), 0}).x(), heading->mapToScene({heading->width(), 0}).x());
}

TEST_F(DashboardRoad, LeavesOnceWhenTapsAndKeysQueueUpBehindABusyMoment) {
    open({{"startingPage", "movement-health-dashboard"}});
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
    QQuickItem *close = waitFor("closeButton");
    ASSERT_TRUE(close);
    // Everything is queued before any of it is handled, as input piles up while the UI thread is busy.
    QQuickWindow *window = run->window();
    const QPoint point = close->mapToScene({close->width() / 2, close->height() / 2}).toPoint();
    // Three press and release pairs at the button's centre, then one Escape press and release, all
    // posted before the event loop handles any of them.
    for (int i = 0; i < 3; ++i) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                window, new QMouseEvent(type, point, window->mapToGlobal(point), Qt::LeftButton,
                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                        Qt::NoModifier));
    }
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(window, new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier));
    // Waits for the first close and its report, then settles further so that any second close from
    // the queue would show up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes >= 1 && !reports.empty(); }, 3000));
    test::settle(10);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(closes, 1);
}

TEST_F(DashboardRoad, CloseLeavesTheModuleWithTheUsageReport) {
    open({{"startingPage", "movement-health-dashboard"}});
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
    // With a second dashboard pushed on top, close still leaves the module from that depth, not
    // just the top page.
    navigator().push(HealthDashboardPage::route());
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard", "movement-health-dashboard"}));
    QQuickItem *close = waitFor("closeButton");
    ASSERT_TRUE(close);
    test::tap(close);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
    ASSERT_EQ(reports.size(), 1u);
    // Nothing was used in this session, so the single report equals a default UsageData's JSON.
    EXPECT_EQ(reports[0], UsageData{}.toJson());
}

} // namespace
} // namespace voqa
