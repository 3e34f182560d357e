#include "module_road.h"

#include "voqa_components/features/dashboard/dashboard_page.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/persistence/usage_data.h"

namespace voqa {
namespace {

TEST(DashboardTiles, TableOrderWhateverTheHostsOrder) {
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
    const DashboardTile &score = dashboardTiles().back();
    EXPECT_EQ(score.title, "voqa Health Score");
    EXPECT_EQ(score.icon, "assets/icon-health-score.svg");
}

class DashboardRoad : public test::ModuleRoad {
protected:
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

    open({{"startingPage", "movement-health-dashboard"},
          {"dashboard_items", {"health-score", "assessments"}}});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shownTiles() == QStringList{"assessments", "health-score"};
        },
        3000))
        << shownTiles().join(',').toStdString();
    open({{"startingPage", "movement-health-dashboard"},
          {"dashboard_items", nlohmann::ordered_json::array()}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTiles().isEmpty(); }, 3000));
    EXPECT_TRUE(find("dashboardHeading"));
}

TEST_F(DashboardRoad, EachTileOpensItsPageOverTheDashboard) {
    open({{"startingPage", "movement-health-dashboard"}, {"userId", "demo-user"}});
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
        navigator().pop();
    }
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
}

TEST_F(DashboardRoad, CloseLeavesTheModuleWithTheUsageReport) {
    open({{"startingPage", "movement-health-dashboard"}});
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard"}));
    navigator().push(HealthDashboardPage::route());
    ASSERT_TRUE(waitForRoutes({"movement-health-dashboard", "movement-health-dashboard"}));
    QQuickItem *close = waitFor("closeButton");
    ASSERT_TRUE(close);
    test::tap(close);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 3000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], UsageData{}.toJson());
}

} // namespace
} // namespace voqa
