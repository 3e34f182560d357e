#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(Shimmer, SweepsItsHighlightAcrossTheChildren) {
    voqa::test::QmlScene scene;
    auto *shimmer = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Shimmer {
            width: 200; height: 100
            period: 300
            Rectangle { width: 180; height: 12; color: "white" }
            Rectangle { y: 28; width: 150; height: 60; radius: 20; color: "white" }
        })");
    ASSERT_TRUE(shimmer);
    EXPECT_EQ(shimmer->property("baseColor").value<QColor>(), QColor(0xE0E0E0));
    EXPECT_EQ(shimmer->property("highlightColor").value<QColor>(), QColor(0xF5F5F5));
    EXPECT_EQ(shimmer->implicitWidth(), 180);
    EXPECT_EQ(shimmer->implicitHeight(), 88);
    auto *band = scene.find("shimmerGradient");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->width(), 600);
    // The phase runs from -0.5 to 1.5: watch it pass both halves.
    bool sawLeft = false, sawRight = false;
    const bool both = QTest::qWaitFor(
        [&] {
            const double phase = shimmer->property("phase").toDouble();
            sawLeft |= phase < 0.5;
            sawRight |= phase > 0.5;
            return sawLeft && sawRight;
        },
        3000);
    EXPECT_TRUE(both);
    shimmer->setProperty("running", false);
    const double stopped = shimmer->property("phase").toDouble();
    QTest::qWait(50);
    EXPECT_EQ(shimmer->property("phase").toDouble(), stopped);
}

} // namespace
