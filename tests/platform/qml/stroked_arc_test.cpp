#include "platform/qml/stroked_arc.h"
#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

using voqa::test::colourDistance;

// A quarter of the circle from the top, clockwise: its stroke lies on the circle inscribed in the item
// shrunk by half the stroke; the other three quarters are empty.
TEST(StrokedArc, PaintsItsSweepClockwiseFromTheTopInsideItself) {
    voqa::test::QmlScene scene(QSize(120, 120));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 120; height: 120
            StrokedArc { x: 10; y: 10; width: 100; height: 100; strokeWidth: 10; color: "#172957"; sweep: 90 }
        })"));
    const QImage img = scene.grab();
    // The circle of radius 45 around (60, 60).
    EXPECT_LT(colourDistance(img.pixelColor(60 + 32, 60 - 32), QColor(0x172957)), 40);
    EXPECT_EQ(img.pixelColor(60 + 32, 60 + 32), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60 - 32, 60 + 32), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60 - 32, 60 - 32), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60, 60), QColor(Qt::white));
}

} // namespace
