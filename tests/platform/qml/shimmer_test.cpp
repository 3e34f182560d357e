#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(Shimmer, SweepsItsHighlightAcrossTheChildren) {
    voqa::test::QmlScene scene;
    // The witness runs on beside it, so a test can tell that the animations went on.
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 200; height: 120
            Shimmer {
                objectName: "shimmer"
                width: 200; height: 100
                period: 300
                Rectangle { width: 180; height: 12; color: "white" }
                Rectangle { y: 28; width: 150; height: 60; radius: 20; color: "white" }
            }
            Shimmer { objectName: "witness"; y: 100; width: 20; height: 20; period: 300 }
        })"));
    auto *shimmer = scene.find("shimmer");
    auto *witness = scene.find("witness");
    ASSERT_TRUE(shimmer && witness);
    EXPECT_EQ(shimmer->property("baseColor").value<QColor>(), QColor(0xE0E0E0));
    EXPECT_EQ(shimmer->property("highlightColor").value<QColor>(), QColor(0xF5F5F5));
    EXPECT_EQ(shimmer->implicitWidth(), 180);
    EXPECT_EQ(shimmer->implicitHeight(), 88);
    auto *band = voqa::test::findItem(shimmer, "shimmerGradient");
    ASSERT_TRUE(band);
    EXPECT_EQ(band->width(), 600);
    // The phase runs from -0.5 to 1.5: watch it pass both halves.
    const auto sweeps = [](QQuickItem *item) {
        bool sawLeft = false, sawRight = false;
        return QTest::qWaitFor(
            [&] {
                const double phase = item->property("phase").toDouble();
                sawLeft |= phase < 0.5;
                sawRight |= phase > 0.5;
                return sawLeft && sawRight;
            },
            3000);
    };
    EXPECT_TRUE(sweeps(shimmer));
    shimmer->setProperty("running", false);
    const double stopped = shimmer->property("phase").toDouble();
    ASSERT_TRUE(sweeps(witness));
    EXPECT_EQ(shimmer->property("phase").toDouble(), stopped);
}

} // namespace
