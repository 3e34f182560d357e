#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"
#include "voqa_components/features/workout/sessions/sessions_page.h"

#include "workout_page_fixture.h"
#include "workout_road_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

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
    QQuickItem *list = find("sessionsScroll");
    ASSERT_TRUE(list);
    EXPECT_EQ(namesOf(list, "workoutItem", "workoutItemName"), (QStringList{"Core And Legs", "Arms"}));
    // Both in one row of two columns, side by side.
    QQuickItem *row = find("sessionsGridRow");
    ASSERT_TRUE(row);
    EXPECT_EQ(namesOf(row, "workoutItem", "workoutItemName"), (QStringList{"Core And Legs", "Arms"}));
    QList<QQuickItem *> cells;
    for (QQuickItem *item : test::QmlScene::descendants(row))
        if (item->objectName() == "workoutItem")
            cells << item;
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0]->y(), cells[1]->y());
    EXPECT_EQ(cells[1]->x() - (cells[0]->x() + cells[0]->width()), 8) << "8 between the columns";
    EXPECT_FALSE(find("recommendedHeading"));
    EXPECT_FALSE(find("workoutRecommendedItem"));
    EXPECT_FALSE(find("categoryRow"));
}

TEST_F(SessionsPageTest, WithCategoriesTheRecommendedListAndOneRowPerCategory) {
    sendCategories(R"([{"name": "Core", "tags": ["core"]}, {"name": "Legs", "tags": ["legs"]},
                       {"name": "Empty", "tags": ["none"]}])");
    open();
    EXPECT_FALSE(find("sessionsGridRow"));
    EXPECT_EQ(find("recommendedHeading")->property("text").toString(), "Recommended for you");
    QQuickItem *list = find("sessionsScroll");
    EXPECT_EQ(namesOf(list, "workoutRecommendedItem", "recommendedName"), QStringList{"Morning Flow"});
    EXPECT_EQ(findItem(list, "recommendedDuration")->property("text").toString(), "20 min");
    // One template, in both the rows whose tags it shares; no row for a category without templates.
    for (const char *row : {"category-Core", "category-Legs"}) {
        QQuickItem *category = find(row);
        ASSERT_TRUE(category) << row;
        EXPECT_EQ(namesOf(category, "workoutItem", "workoutItemName"), QStringList{"Core And Legs"}) << row;
    }
    EXPECT_FALSE(find("category-Empty"));
}

TEST_F(SessionsPageTest, WithCategoriesAndNothingRecommendedTheHeadingStillStands) {
    repository->recommended.clear();
    sendCategories(R"([{"name": "Core", "tags": ["core"]}])");
    open();
    QQuickItem *heading = waitFor("recommendedHeading");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->property("text").toString(), "Recommended for you");
    EXPECT_FALSE(find("workoutRecommendedItem"));
    QQuickItem *category = find("category-Core");
    ASSERT_TRUE(category);
    // The heading comes first, the category row below it.
    EXPECT_LE(heading->mapToScene(QPointF(0, heading->height())).y(),
              category->mapToScene(QPointF(0, 0)).y());
}

TEST_F(SessionsPageTest, NothingToShowGivesTheEmptyMessage) {
    repository->recommended.clear();
    sendCategories(R"([{"name": "Empty", "tags": ["none"]}])");
    open();
    QQuickItem *text = find("emptySessionsText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("text").toString(), QString::fromUtf8("You don\u2019t have any sessions yet!"));
    EXPECT_FALSE(find("sessionsGridRow"));
    EXPECT_FALSE(find("recommendedHeading"));
}

TEST_F(SessionsPageTest, TappingATemplateChoosesItAndOpensTheLoadingPage) {
    open();
    QQuickItem *arms = nullptr;
    for (QQuickItem *item : test::QmlScene::descendants(find("sessionsScroll")))
        if (item->objectName() == "workoutItem" &&
            findItem(item, "workoutItemName")->property("text") == "Arms")
            arms = item;
    ASSERT_TRUE(arms);
    test::tap(findItem(arms, "workoutItemCard"));
    EXPECT_EQ(container.read(selectedWorkoutIdProvider), std::optional<std::int64_t>(42));
    EXPECT_EQ(navigator.names(), (QStringList{"page", "buildr-session-loading"}));
}

// A catalogue far longer than the window: items exist only for what is on screen or near it, and every
// row points into one copy of the catalogue.
class LongCatalogueTest : public SessionsPageTest {
protected:
    static constexpr int kTemplates = 20000;
    static constexpr int kCategories = 50;

    void SetUp() override {
        SessionsPageTest::SetUp();
        repository->recommended.clear();
        repository->templates.clear();
        for (int i = 0; i < kTemplates; ++i)
            repository->templates.push_back(templateOf(i + 1, "Template " + std::to_string(i + 1),
                                                       {"tag" + std::to_string(i % kCategories)}));
    }
    int count(const char *kind) {
        int n = 0;
        for (QQuickItem *item : test::QmlScene::descendants(scene->root))
            n += item->objectName() == kind;
        return n;
    }
    // Items of this kind that lie wholly outside the list holding them, beyond the margin the list keeps
    // ready (its cacheBuffer), its current item aside: a list that made delegates for the whole catalogue
    // has thousands.
    int madeOffScreen(const char *kind) {
        // Delegates still being made between frames are placed once made; those a jump released go on
        // the next turn.
        scene->settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QQuickItem *item : test::QmlScene::descendants(scene->root)) {
            if (item->objectName() != kind)
                continue;
            QQuickItem *view = item->parentItem();
            while (view && !view->property("cacheBuffer").isValid())
                view = view->parentItem();
            // A list always keeps its current item, wherever it scrolled to.
            const auto *current = view ? view->property("currentItem").value<QQuickItem *>() : nullptr;
            if (!view || (current && (current == item || current->isAncestorOf(item))))
                continue;
            const qreal margin = view->property("cacheBuffer").toReal();
            const QRectF kept =
                QRectF(0, 0, view->width(), view->height()).adjusted(-margin, -margin, margin, margin);
            n += !kept.intersects(item->mapRectToItem(view, QRectF(0, 0, item->width(), item->height())));
        }
        return n;
    }
    SessionsModel *sessions() { return scene->root->findChild<SessionsModel *>(); }
    // Whether every template of the rows shares the ownership of one catalogue.
    static bool oneOwner(const std::vector<TemplateRef> &refs) {
        return std::all_of(refs.begin(), refs.end(), [&](const TemplateRef &r) {
            return r && !r.owner_before(refs.front()) && !refs.front().owner_before(r);
        });
    }
    // Whether every template of the rows is one the catalogue's provider holds, not a copy of it.
    bool heldByTheProvider(const std::vector<TemplateRef> &refs) {
        const auto *catalogue =
            container.notifier(workoutPregeneratedControllerProvider)->state().valueOrNull();
        if (!catalogue)
            return false;
        std::set<const WorkoutTemplate *> held;
        for (const auto *list : {&catalogue->recommendedWorkouts, &catalogue->workouts})
            for (const WorkoutTemplate &t : *list)
                held.insert(&t);
        for (const WorkoutCategory &category : catalogue->categoriesWithWorkouts)
            for (const WorkoutTemplate &t : category.workoutTemplates)
                held.insert(&t);
        return std::all_of(refs.begin(), refs.end(),
                           [&](const TemplateRef &r) { return held.count(r.get()); });
    }
    // Moves the list view to its end, as a long fling would.
    void scrollToEnd(QQuickItem *view) {
        ASSERT_TRUE(QMetaObject::invokeMethod(view, "positionViewAtEnd"));
        scene->settle();
    }
};

TEST_F(LongCatalogueTest, TheGridMakesItemsOnlyForWhatIsOnScreen) {
    open();
    ASSERT_TRUE(waitFor("workoutItem"));
    const int shown = count("workoutItem");
    EXPECT_GT(shown, 0);
    EXPECT_EQ(madeOffScreen("workoutItem"), 0) << shown << " items";
    ASSERT_EQ(sessions()->rowItems().size(), std::size_t(kTemplates / 2));

    std::vector<TemplateRef> refs;
    for (const MiniRow &row : sessions()->rowItems())
        refs.insert(refs.end(), {row.workout, row.second});
    EXPECT_TRUE(oneOwner(refs));
    EXPECT_TRUE(heldByTheProvider(refs));

    // At the end, the last templates are shown, and still only a window's worth of items exist.
    scrollToEnd(find("sessionsScroll"));
    const QStringList names = namesOf(find("sessionsScroll"), "workoutItem", "workoutItemName");
    EXPECT_TRUE(names.contains("Template 20000")) << names.join(", ").toStdString();
    EXPECT_EQ(madeOffScreen("workoutItem"), 0) << count("workoutItem") << " items";
}

TEST_F(LongCatalogueTest, CategoryRowsMakeItemsOnlyForWhatIsOnScreen) {
    std::string categories = "[";
    for (int c = 0; c < kCategories; ++c)
        categories += std::string(c ? "," : "") + R"({"name": "Category )" + std::to_string(c) +
                      R"(", "tags": ["tag)" + std::to_string(c) + R"("]})";
    sendCategories((categories + "]").c_str());
    open();
    QQuickItem *first = waitFor("category-Category 0");
    ASSERT_TRUE(first);
    EXPECT_GT(count("workoutItem"), 0);
    EXPECT_EQ(madeOffScreen("workoutItem"), 0) << count("workoutItem") << " items";
    EXPECT_EQ(madeOffScreen("categoryRow"), 0) << count("categoryRow") << " rows";

    std::vector<TemplateRef> refs;
    for (const MiniRow &row : sessions()->rowItems()) {
        ASSERT_EQ(row.kind, MiniRowKind::CategoryRow);
        auto *templates = static_cast<state::GadgetListModel<MiniTemplate> *>(row.templates);
        ASSERT_EQ(templates->items().size(), std::size_t(kTemplates / kCategories));
        for (const MiniTemplate &t : templates->items())
            refs.push_back(t.workout);
    }
    EXPECT_EQ(refs.size(), std::size_t(kTemplates));
    EXPECT_TRUE(oneOwner(refs));
    EXPECT_TRUE(heldByTheProvider(refs));

    // Along the first row to its end: its last template shows, the items stay few.
    QQuickItem *row = findItem(first, "categoryRow");
    ASSERT_TRUE(row);
    scrollToEnd(row);
    EXPECT_TRUE(namesOf(row, "workoutItem", "workoutItemName")
                    .contains(QString("Template %1").arg(kTemplates - kCategories + 1)));
    EXPECT_EQ(madeOffScreen("workoutItem"), 0) << count("workoutItem") << " items";

    // Down to the last category.
    scrollToEnd(find("sessionsScroll"));
    EXPECT_TRUE(find(QString("category-Category %1").arg(kCategories - 1)));
    EXPECT_EQ(madeOffScreen("categoryRow"), 0) << count("categoryRow") << " rows";
}

TEST_F(SessionsPageTest, FailedCatalogueShowsTheErrorScreen) {
    repository->failing = {"getPregeneratedWorkouts"};
    ASSERT_TRUE(load("SessionsPage"));
    EXPECT_TRUE(waitFor("errorScreen"));
}

// The start value "minis" through to the overview of the tapped template, on the sandbox.
class SessionsRoadTest : public test::WorkoutRoadFixture {
protected:
    // The template items of the grid as the minis page shows them for `userId`, first to last.
    QList<QQuickItem *> gridItems(const char *userId) {
        open({{"startingPage", "minis"}, {"userId", userId}});
        QList<QQuickItem *> items;
        if (!waitForRoutes({"minis"}))
            return items;
        if (QQuickItem *grid = shown("sessionsScroll"))
            for (QQuickItem *item : test::QmlScene::descendants(grid))
                if (item->objectName() == "workoutItem")
                    items.append(item);
        return items;
    }
};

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
    const QList<QQuickItem *> items = gridItems("u1");
    ASSERT_GT(items.size(), 1);
    EXPECT_FALSE(find("workoutRecommendedItem"));
    QQuickItem *first = items.front();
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

// Leaving the loading page while it waits stops its generation: no request goes out after it, and the
// overview never takes the place of the page the user went back to.
TEST_F(SessionsRoadTest, LeavingTheLoadingPageStopsItsGeneration) {
    const QList<QQuickItem *> items = gridItems("u-left");
    ASSERT_FALSE(items.isEmpty());
    test::tap(findItem(items.front(), "workoutItemCard"));
    ASSERT_TRUE(waitForRoutes({"minis", "buildr-session-loading"}));
    QTest::keyClick(run->window(), Qt::Key_Escape);
    // The wait ends while the page still slides out.
    advance(kGenerationMinimumMs);
    ASSERT_TRUE(waitForRoutes({"minis"}));
    advance(kGenerationMinimumMs);
    EXPECT_TRUE(sandbox.seen().filter("generate_workout").isEmpty())
        << sandbox.seen().join("\n").toStdString();
    EXPECT_EQ(routes(), QStringList{"minis"});
    EXPECT_EQ(usage().workoutsStarted, 0);
}

} // namespace
