#include "platform/qml/dashed_ring_geometry.h"
#include "qml_test_support.h"

#include <QQuickItem>
#include <cmath>
#include <gtest/gtest.h>

using voqa::DashedRingGeometry;

namespace {

double total(const QList<QPointF> &arcs) {
    double sum = 0;
    for (const QPointF &a : arcs)
        sum += a.y();
    return sum;
}

TEST(DashedRingGeometry, SolidRingIsOneArcAndProgressCoversItsShare) {
    DashedRingGeometry g;
    g.setWidth(180);
    g.setHeight(180);
    g.setStrokeWidth(36);
    g.setProgress(75);
    ASSERT_EQ(g.backgroundArcs().size(), 1);
    EXPECT_EQ(g.backgroundArcs().front(), QPointF(0, 360));
    ASSERT_EQ(g.foregroundArcs().size(), 1);
    EXPECT_DOUBLE_EQ(g.foregroundArcs().front().y(), 270);
    EXPECT_DOUBLE_EQ(g.radius(), 72);
}

TEST(DashedRingGeometry, FullCircleDashesKeepAGapAfterTheLast) {
    DashedRingGeometry g;
    g.setDashCount(12);
    g.setGapAngle(6);
    const auto arcs = g.backgroundArcs();
    ASSERT_EQ(arcs.size(), 12);
    for (int i = 0; i < arcs.size(); ++i) {
        EXPECT_DOUBLE_EQ(arcs[i].x(), i * 30.0);
        EXPECT_DOUBLE_EQ(arcs[i].y(), 24.0);
    }
    EXPECT_DOUBLE_EQ(arcs.back().x() + arcs.back().y() + 6, 360.0);
}

TEST(DashedRingGeometry, PartialSweepStartsAndEndsOnADash) {
    DashedRingGeometry g;
    g.setStartAngle(-120);
    g.setSweepAngle(240);
    g.setDashCount(5);
    g.setGapAngle(10);
    const auto arcs = g.backgroundArcs();
    ASSERT_EQ(arcs.size(), 5);
    EXPECT_DOUBLE_EQ(arcs.front().x(), -120);
    EXPECT_DOUBLE_EQ(arcs.back().x() + arcs.back().y(), 120);
    EXPECT_DOUBLE_EQ(total(arcs), 240 - 4 * 10);
}

struct ProgressCase {
    double progress, max;
    int dashes;
    double gap;
    int expectedArcs;
    double expectedSweep;
};

class DashedRingProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(DashedRingProgress, ForegroundCoversTheProgressShare) {
    const auto &c = GetParam();
    DashedRingGeometry g;
    g.setDashCount(c.dashes);
    g.setGapAngle(c.gap);
    g.setProgress(c.progress);
    g.setMaxProgress(c.max);
    const auto arcs = g.foregroundArcs();
    EXPECT_EQ(arcs.size(), c.expectedArcs);
    EXPECT_NEAR(total(arcs), c.expectedSweep, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, DashedRingProgress,
                         ::testing::Values(ProgressCase{0, 100, 0, 0, 0, 0},     // nothing done
                                           ProgressCase{100, 100, 0, 0, 1, 360}, // full
                                           ProgressCase{150, 100, 0, 0, 1, 360}, // clamped above
                                           ProgressCase{-5, 100, 0, 0, 0, 0},    // clamped below
                                           ProgressCase{50, 0, 0, 0, 0, 0},      // no maximum: no division
                                           // 10 dashes of 30 degrees every 36: 45% (162) ends in dash 4
                                           ProgressCase{45, 100, 10, 6, 5, 4 * 30 + 18},
                                           // 29% (104.4) ends in the gap after dash 2
                                           ProgressCase{29, 100, 10, 6, 3, 3 * 30}));

TEST(DashedRingGeometry, PolylinesLieOnTheCentreLine) {
    DashedRingGeometry g;
    g.setWidth(100);
    g.setHeight(80);
    g.setStrokeWidth(10);
    const QPolygonF line = g.arcPolyline(0, 90);
    ASSERT_GE(line.size(), 2);
    EXPECT_NEAR(line.front().x(), 50, 1e-9);
    EXPECT_NEAR(line.front().y(), 40 - 35, 1e-9) << "0 degrees is at the top";
    EXPECT_NEAR(line.back().x(), 50 + 35, 1e-9) << "90 degrees is to the right (clockwise)";
    EXPECT_NEAR(line.back().y(), 40, 1e-9);
    for (const QPointF &p : line)
        EXPECT_NEAR(std::hypot(p.x() - 50, p.y() - 40), 35, 1e-9);
}

TEST(DashedRing, DrawsItsProgressInTheForegroundColour) {
    voqa::test::QmlScene scene(QSize(200, 200));
    auto *ring = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        DashedRing {
            width: 180; height: 180
            progress: 25
            foregroundStrokeWidth: 24; backgroundStrokeWidth: 24
            foregroundColor: "#172957"; backgroundColor: "#1A172957"
            Text { objectName: "score"; text: "25" }
        })");
    ASSERT_TRUE(ring);
    scene.settle();
    const QImage img = scene.grab();
    // Quarter done, clockwise from the top: the ring at 45 degrees (radius 78) is foreground...
    const QColor right = img.pixelColor(ring->mapToScene(QPointF(90 + 55.2, 90 - 55.2)).toPoint());
    EXPECT_LT(voqa::test::colourDistance(right, QColor(0x172957)), 40) << right.name().toStdString();
    // ...the left-hand side only the pale background.
    const QColor left = img.pixelColor(ring->mapToScene(QPointF(12, 90)).toPoint());
    EXPECT_GT(left.lightness(), 200) << left.name().toStdString();
    EXPECT_LT(left.lightness(), 255);
    // The child is centred.
    auto *score = scene.find("score");
    ASSERT_TRUE(score);
    const QPointF centre = score->mapToItem(ring, QPointF(score->width() / 2, score->height() / 2));
    EXPECT_NEAR(centre.x(), 90, 1);
    EXPECT_NEAR(centre.y(), 90, 1);
}

TEST(DashedRing, AnimatesTowardsANewProgress) {
    voqa::test::QmlScene scene(QSize(200, 200));
    auto *ring = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        DashedRing { width: 100; height: 100; animationDuration: 200; progress: 0 })");
    ASSERT_TRUE(ring);
    ring->setProperty("progress", 80);
    EXPECT_LT(ring->property("shownProgress").toDouble(), 80) << "starts from the old value";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ring->property("shownProgress").toDouble() == 80; }, 3000));
}

} // namespace
