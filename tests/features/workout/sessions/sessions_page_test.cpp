#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"

#include "workout_page_fixture.h"
#include "workout_road_fixture.h"

#include <gtest/gtest.h>

using namespace voqa;
using namespace voqa::workout;
using voqa::test::findItem;

namespace {

WorkoutTemplate templateOf(std::int64_t id, std::string name, std::vector<std::string> tags) {
    WorkoutTemplate t;
    t.id = id;
    t.name = std::move(name);
    t.duration = 20;
    t.description = "About " + t.name;
    t.tags = std::move(tags);
    return t;
}

class SessionsPageTest : public test::WorkoutPageFixture {
protected:
    void SetUp() override {
        WorkoutPageFixture::SetUp();
        repository->recommended = {templateOf(41, "Morning Flow", {"recommended"})};
        repository->templates = {templateOf(1, "Core And Legs", {"core", "legs"}),
                                 templateOf(42, "Arms", {"arms"})};
    }
    void sendCategories(const char *json) {
        ModuleKeysUpdate update;
        update.userId = "u1";
        const Json categories = Json::parse(json);
        update.workoutCategories =
            std::make_shared<const std::vector<Json>>(categories.begin(), categories.end());
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
    }
    void open() {
        ASSERT_TRUE(load("SessionsPage"));
        ASSERT_TRUE(waitFor("sessionsTitle"));
    }
    // The names the visible items of `kind` show, in order.
    QStringList namesOf(QQuickItem *within, const char *kind, const char *nameItem) {
        QStringList names;
        for (QQuickItem *item : test::QmlScene::descendants(within))
            if (item->objectName() == kind && item->isVisible())
                names << findItem(item, nameItem)->property("text").toString();
        return names;
    }
};

TEST_F(SessionsPageTest, WithoutCategoriesEveryTemplateIsInTheGridAndNothingIsRecommended) {
    open();
    QQuickItem *grid = find("sessionsGrid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(namesOf(grid, "workoutItem", "workoutItemName"), (QStringList{"Core And Legs", "Arms"}));
    EXPECT_EQ(grid->property("columns").toInt(), 2);
    EXPECT_FALSE(find("recommendedSessions"));
    EXPECT_FALSE(find("categoryRows"));
}

TEST_F(SessionsPageTest, WithCategoriesTheRecommendedListAndOneRowPerCategory) {
    sendCategories(R"([{"name": "Core", "tags": ["core"]}, {"name": "Legs", "tags": ["legs"]},
                       {"name": "Empty", "tags": ["none"]}])");
    open();
    EXPECT_FALSE(find("sessionsGrid"));
    EXPECT_EQ(find("recommendedHeading")->property("text").toString(), "Recommended for you");
    EXPECT_EQ(namesOf(find("recommendedSessions"), "workoutRecommendedItem", "recommendedName"),
              QStringList{"Morning Flow"});
    EXPECT_EQ(findItem(find("recommendedSessions"), "recommendedDuration")->property("text").toString(),
              "20 min");
    // One template, in both the rows whose tags it shares; no row for a category without templates.
    for (const char *row : {"category-Core", "category-Legs"}) {
        QQuickItem *category = find(row);
        ASSERT_TRUE(category) << row;
        EXPECT_EQ(namesOf(category, "workoutItem", "workoutItemName"), QStringList{"Core And Legs"}) << row;
    }
    EXPECT_FALSE(find("category-Empty"));
}

TEST_F(SessionsPageTest, NothingToShowGivesTheEmptyMessage) {
    repository->recommended.clear();
    sendCategories(R"([{"name": "Empty", "tags": ["none"]}])");
    open();
    QQuickItem *text = find("emptySessionsText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("text").toString(), QString::fromUtf8("You don\u2019t have any sessions yet!"));
    EXPECT_FALSE(find("sessionsGrid"));
    EXPECT_FALSE(find("recommendedSessions"));
}

TEST_F(SessionsPageTest, TappingATemplateChoosesItAndOpensTheLoadingPage) {
    open();
    QQuickItem *grid = find("sessionsGrid");
    QQuickItem *arms = nullptr;
    for (QQuickItem *item : test::QmlScene::descendants(grid))
        if (item->objectName() == "workoutItem" &&
            findItem(item, "workoutItemName")->property("text") == "Arms")
            arms = item;
    ASSERT_TRUE(arms);
    test::tap(findItem(arms, "workoutItemCard"));
    EXPECT_EQ(container.read(selectedWorkoutIdProvider), std::optional<std::int64_t>(42));
    EXPECT_EQ(navigator.names(), QStringList{"buildr-session-loading"});
}

TEST_F(SessionsPageTest, FailedCatalogueShowsTheErrorScreen) {
    repository->failing = {"getPregeneratedWorkouts"};
    ASSERT_TRUE(load("SessionsPage"));
    EXPECT_TRUE(waitFor("errorScreen"));
}

// The start value "minis" through to the overview of the tapped template, on the sandbox.
class SessionsRoadTest : public test::WorkoutRoadFixture {};

TEST_F(SessionsRoadTest, RecommendedTemplateTappedThroughToItsOverview) {
    open({{"startingPage", "minis"},
          {"userId", "u1"},
          {"workout_categories", Json::parse(R"([{"name": "Core", "tags": ["core"]}])")}});
    ASSERT_TRUE(waitForRoutes({"minis"}));
    QQuickItem *recommended = shown("workoutRecommendedItem");
    ASSERT_TRUE(recommended);
    const QString name = findItem(recommended, "recommendedName")->property("text").toString();
    EXPECT_TRUE(shown("category-Core"));
    test::tap(recommended);
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-loading"}));
    advance(kGenerationMinimumMs);
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview"}));
    QQuickItem *title = shown("overviewName");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), name);
}

TEST_F(SessionsRoadTest, WithoutCategoriesTheGridShowsEveryTemplateAndATapOpensItsOverview) {
    open({{"startingPage", "minis"}, {"userId", "u1"}});
    ASSERT_TRUE(waitForRoutes({"minis"}));
    QQuickItem *grid = shown("sessionsGrid");
    ASSERT_TRUE(grid);
    QQuickItem *first = nullptr;
    int items = 0;
    for (QQuickItem *item : test::QmlScene::descendants(grid))
        if (item->objectName() == "workoutItem" && items++ == 0)
            first = item;
    EXPECT_GT(items, 1);
    EXPECT_FALSE(find("recommendedSessions"));

    ASSERT_TRUE(first);
    const QString name = findItem(first, "workoutItemName")->property("text").toString();
    test::tap(findItem(first, "workoutItemCard"));
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-loading"}));
    advance(kGenerationMinimumMs);
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-overview"}));
    EXPECT_EQ(shown("overviewName")->property("text").toString(), name);
    const QStringList seen = sandbox.seen();
    EXPECT_EQ(seen.mid(0, 2), (QStringList{"GET /api/v1/workout_templates/list?tags=recommended",
                                           "GET /api/v1/workout_templates/list"}));
    EXPECT_TRUE(seen.contains("GET /api/v1/workout_templates/41/generate_workout?user_id=u1"))
        << seen.join("\n").toStdString();
}

} // namespace
