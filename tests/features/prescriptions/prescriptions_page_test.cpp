/*
 * Checks that the prescriptions page builds its segments and exercise tiles lazily, both down the
 * list and along each segment's row. The container is made root with its list overridden to 300
 * segments of 100 exercises, and the page is loaded in a 390 by 844 scene. The test scrolls with
 * positionViewAtEnd and counts the items whose names are a kind followed by digits.
 */
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
#include "voqa_components/features/prescriptions/prescriptions_page.h"

#include "qml_test_support.h"

#include <QQuickStyle>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace voqa {
namespace {

// A long list: tiles exist only for what is on screen or near it, along and across.
class LongPrescriptionsTest : public ::testing::Test {
protected:
    // 300 × 100 = 30,000 exercises in all, far more than fit on screen, so building every tile
    // would break the count limits below.
    static constexpr int kSegments = 300;
    static constexpr int kPerSegment = 100;

    void SetUp() override {
        // Material style is set only if another style is active, and before the scene is created.
        if (QQuickStyle::name() != "Material")
            QQuickStyle::setStyle("Material");
        state::Container::setRoot(&container);
        scene = std::make_unique<test::QmlScene>(QSize(390, 844));
        ASSERT_TRUE(scene->load("import Voqa.Components\nPrescriptionsPage { width: 390; height: 844 }"));
        // Waits up to 5 s for the first segment, that is, for the list to load and the view to
        // build.
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("segment0") != nullptr; }, 5000)) << "no segments";
    }
    void TearDown() override {
        scene.reset();
        state::Container::setRoot(nullptr);
    }
    QQuickItem *find(const QString &name) { return test::findItem(scene->root, name, /*visibleOnly=*/true); }
    // Items named `kind` and a number: the segments or the tiles made.
    int made(const QString &kind) {
        // The anchored pattern matches exerciseTile12 but not longer names that merely begin with
        // exerciseTile.
        const QRegularExpression name("^" + kind + "\\d+$");
        int n = 0;
        for (QQuickItem *item : test::QmlScene::descendants(scene->root))
            n += name.match(item->objectName()).hasMatch();
        return n;
    }
    void toEnd(QQuickItem *view) {
        ASSERT_TRUE(QMetaObject::invokeMethod(view, "positionViewAtEnd"));
        scene->settle();
    }

    static QCoro::Task<std::vector<api::BodySegmentExercise>> longList(state::Ref &) {
        std::vector<api::BodySegmentExercise> segments;
        for (int s = 0; s < kSegments; ++s) {
            api::BodySegmentExercise segment;
            segment.bodySegmentId = s + 1;
            segment.label = "segment " + std::to_string(s);
            for (int e = 0; e < kPerSegment; ++e) {
                api::PrescribedExercise exercise;
                // Ids start at 1 while names count from 0: segment 2's first exercise has id 201
                // and the name Exercise 200.
                exercise.id = s * kPerSegment + e + 1;
                exercise.name = "Exercise " + std::to_string(s * kPerSegment + e);
                segment.prescribedExercises.push_back(std::move(exercise));
            }
            segments.push_back(std::move(segment));
        }
        co_return segments;
    }

    state::Container container{{prescriptionsProvider.overrideWith(longList)}};
    std::unique_ptr<test::QmlScene> scene;
};

TEST_F(LongPrescriptionsTest, TilesAndSegmentsExistOnlyNearTheScreen) {
    EXPECT_GT(made("exerciseTile"), 0);
    EXPECT_LT(made("exerciseTile"), 60);
    EXPECT_LT(made("segment"), 20);

    // Along the first segment to its last tile, which keeps its global index.
    QQuickItem *tiles = test::findItem(find("segment0"), "segmentTiles");
    ASSERT_TRUE(tiles);
    toEnd(tiles);
    // The last tile of segment 0 is named by its global index, 99.
    EXPECT_TRUE(find("exerciseTile" + QString::number(kPerSegment - 1)));
    EXPECT_LT(made("exerciseTile"), 60);

    // Down to the last segment, whose first tile counts on from all before it.
    toEnd(find("prescriptionsList"));
    QQuickItem *last = find("segment" + QString::number(kSegments - 1));
    ASSERT_TRUE(last);
    // The label shows the segment's name upper-cased, so segment 299 reads SEGMENT 299.
    EXPECT_EQ(test::findItem(last, "segmentLabel")->property("text").toString(),
              QString("SEGMENT %1").arg(kSegments - 1));
    // (300 − 1) × 100 = 29,900, the global index of the last segment's first tile.
    const int lastFirst = (kSegments - 1) * kPerSegment;
    QQuickItem *tile = test::findItem(last, "exerciseTile" + QString::number(lastFirst));
    ASSERT_TRUE(tile);
    EXPECT_EQ(test::findItem(tile, "exerciseName")->property("text").toString(),
              QString("Exercise %1").arg(lastFirst));
    EXPECT_LT(made("exerciseTile"), 60);
    EXPECT_LT(made("segment"), 20);
}

} // namespace
} // namespace voqa
