#include "platform/qml/spinning_arc.h"
#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

using voqa::SpinningArc;
using voqa::test::colourDistance;

// One turn: the arc goes round once while it shrinks to a short stroke and grows back.
TEST(SpinningArc, OneTurnShrinksAndGrowsTheArcWhileItGoesRound) {
    struct Case {
        qreal phase, start, sweep;
    } cases[] = {{0, 0, 270}, {0.25, 90, 145}, {0.5, 180, 20}, {0.75, 270, 145}, {1, 0, 270}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_NEAR(SpinningArc::startAt(c.phase), c.start, 0.01);
        EXPECT_NEAR(SpinningArc::sweepAt(c.phase), c.sweep, 0.01);
    }
}

// Half way through its turn the short arc sits at the bottom; the rest of the circle is empty.
TEST(SpinningArc, PaintsTheArcOfItsPhaseInsideItself) {
    voqa::test::QmlScene scene(QSize(120, 120));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 120; height: 120
            SpinningArc { x: 10; y: 10; width: 100; height: 100; strokeWidth: 10; color: "#172957"; phase: 0.5 }
        })"));
    const QImage img = scene.grab();
    // The circle of radius 45 around (60, 60); the 20-degree arc starts at the bottom, going clockwise.
    EXPECT_LT(colourDistance(img.pixelColor(60 - 7, 60 + 44), QColor(0x172957)), 40);
    EXPECT_EQ(img.pixelColor(60, 60 - 45), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60 + 45, 60), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60 - 45, 60), QColor(Qt::white));
}

} // namespace
