/*
 * Tests the health score page on its own in an offscreen window. The repository is a stub whose
 * score and flags each test sets before opening the page. SetUp puts the stub into a container and
 * makes that container the root; open() then loads the page and waits for its score text. The
 * tests check how the score is shown and how the ring is bounded, how flag rows lay out, and how
 * many row items a very long list creates.
 */
#include "health_score_repository/health_score_repository.h"
#include "voqa_components/features/health_score/health_score_page.h"
#include "voqa_components/features/health_score/providers/health_score_controller.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/api_providers.h"

#include "qml_test_support.h"

#include <QQuickStyle>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace voqa {
namespace {

using health::UserBodyFlag;

// Answers at once with the flags it is given.
class CannedRepository : public health::IHealthScoreRepository {
public:
    // Returns whatever `score` holds when the page asks, so a test changes it before calling
    // open().
    QCoro::Task<std::int64_t> getUserHealthScore(std::string) override { co_return score; }
    QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(std::string) override { co_return flags; }

    std::int64_t score = 74;
    // Empty by default, so the page gets no flags unless a test adds them.
    std::vector<UserBodyFlag> flags;
};

// The page alone in an offscreen window, on a container whose repository answers from a list.
class HealthScorePageTest : public ::testing::Test {
protected:
    // Runs before any open(), so the style and the user id are set before a page loads.
    void SetUp() override {
        if (QQuickStyle::name() != "Material")
            QQuickStyle::setStyle("Material");
        ModuleKeysUpdate update;
        update.userId = "user-1";
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
        state::Container::setRoot(&container);
    }
    void TearDown() override {
        // The scene goes first so the page is destroyed while its container is still the root.
        scene.reset();
        state::Container::setRoot(nullptr);
    }
    // Each call replaces the scene, and it fails if no visible score text appears within 5
    // seconds.
    void open() {
        scene = std::make_unique<test::QmlScene>(QSize(390, 844));
        ASSERT_TRUE(scene->load("import Voqa.Components\nHealthScorePage { width: 390; height: 844 }"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("scoreText") != nullptr; }, 5000)) << "no score";
    }
    QQuickItem *find(const QString &name) { return test::findItem(scene->root, name, /*visibleOnly=*/true); }
    // Counts every descendant named flagRow…, shown or not, so it measures how many row items
    // exist and not only how many are visible.
    int rowsMade() {
        int n = 0;
        for (QQuickItem *item : test::QmlScene::descendants(scene->root))
            n += item->objectName().startsWith("flagRow");
        return n;
    }

    // Shared with the container, so the fields set here are the ones the page's fetch reads.
    std::shared_ptr<CannedRepository> repository = std::make_shared<CannedRepository>();
    state::Container container{{health::healthScoreRepositoryProvider.overrideWithValue(
        std::static_pointer_cast<health::IHealthScoreRepository>(repository))}};
    std::unique_ptr<test::QmlScene> scene;
};

// Every 64-bit score shows in decimal as it came; the ring only ever holds 0..100 of it.
TEST_F(HealthScorePageTest, AnyScoreShowsInDecimalOnARingClampedToItsRange) {
    // The text must be the exact decimal value and the progress must be clamped to 0..100. For
    // example, 101 gives 100 and -1 gives 0. 2^32 checks that the value is not cut to 32 bits,
    // which would show "0".
    const struct {
        std::int64_t score;
        const char *text;
        double progress;
    } cases[] = {
        {74, "74", 74},
        {100, "100", 100},
        {101, "101", 100},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807", 100},
        {std::int64_t(1) << 32, "4294967296", 100},
        {-1, "-1", 0},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        repository->score = c.score;
        open();
        EXPECT_EQ(find("scoreText")->property("text").toString(), QString(c.text));
        EXPECT_DOUBLE_EQ(find("scoreRing")->property("progress").toDouble(), c.progress);
        // Without waiting for the controller to be disposed, the next open() could show the
        // previous case's score.
        scene.reset();
        // The next page fetches afresh once this one's controller is gone.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !container.exists(health::healthScoreControllerProvider); }, 5000));
    }
}

// Row 0 has a label too long for one line and row 1 has a one-word label.
TEST_F(HealthScorePageTest, ALongLabelWrapsLeftOfItsSquareInsideItsCard) {
    repository->flags = {
        {1, "RED", "Lower back, hips and the long muscles that run along both sides of the spine"},
        {2, "GREEN", "Neck"}};
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("flagRow0") != nullptr; }, 5000)) << "no rows";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QQuickItem *row = find("flagRow" + QString::number(i));
        ASSERT_TRUE(row);
        QQuickItem *label = test::findItem(row, "flagLabel");
        QQuickItem *square = test::findItem(row, "flagSquare");
        QQuickItem *card = test::findItem(row, "flagCard");
        ASSERT_TRUE(label && square && card);
        // All three boxes are mapped to scene coordinates so they can be compared even though the
        // items have different parents.
        const QRectF labelBox = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
        const QRectF squareBox = square->mapRectToScene(QRectF(0, 0, square->width(), square->height()));
        const QRectF cardBox = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        EXPECT_LE(labelBox.right(), squareBox.left());
        // If contentWidth is larger than width, a line was not wrapped.
        EXPECT_LE(label->property("contentWidth").toReal(), label->width()) << "a line runs past the label";
        // The card grows with the lines and keeps its padding of 16 around them.
        EXPECT_GE(labelBox.top() - cardBox.top(), 16);
        EXPECT_GE(cardBox.bottom() - labelBox.bottom(), 16);
        EXPECT_TRUE(cardBox.contains(squareBox));
    }
    EXPECT_GT(test::findItem(find("flagRow0"), "flagLabel")->property("lineCount").toInt(), 1);
    EXPECT_EQ(test::findItem(find("flagRow1"), "flagLabel")->property("lineCount").toInt(), 1);
    // 32 is the padding of 16 above and below, so a one-line card is exactly 26 + 32 = 58 high.
    EXPECT_EQ(test::findItem(find("flagRow1"), "flagCard")->height(), 26 + 32)
        << "a short label keeps the row";
}

// The 5000 flags all reach the model after "see all", but fewer than 40 row items may exist.
TEST_F(HealthScorePageTest, AllOfAVeryLongListMakesRowsOnlyForWhatIsOnScreen) {
    constexpr int kFlags = 5000;
    for (int i = 1; i <= kFlags; ++i)
        repository->flags.push_back({i, "GREEN", "Segment " + std::to_string(i)});
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("flagRow0") != nullptr; }, 5000)) << "no rows";
    test::tap(find("seeAllButton"));
    auto *model = scene->root->findChild<HealthScorePageModel *>();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->flagRows().size(), std::size_t(kFlags));
    scene->settle();
    EXPECT_LT(rowsMade(), 40);

    QQuickItem *list = find("healthScoreList");
    ASSERT_TRUE(list);
    // positionViewAtEnd is called through the meta-object system. The last row is flagRow4999 and
    // its label reads "Segment 5000", because ids start at 1 and row names start at 0.
    ASSERT_TRUE(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
    scene->settle();
    QQuickItem *last = find("flagRow" + QString::number(kFlags - 1));
    ASSERT_TRUE(last);
    EXPECT_EQ(test::findItem(last, "flagLabel")->property("text").toString(),
              QString("Segment %1").arg(kFlags));
    EXPECT_LT(rowsMade(), 40);
}

} // namespace
} // namespace voqa
