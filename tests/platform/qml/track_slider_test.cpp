#include "qml_test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// 0..12 in whole steps over 335 pixels with a 35 wide handle: one step every 25 pixels.
QByteArray slider(const char *range) {
    return QByteArray(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 400; height: 100
            property var reports: []
            TrackSlider {
                objectName: "slider"
                x: 20; y: 20
                width: 335; height: 40
                stepSize: 1
                trackHeight: 24
                )") +
           range + R"(
                onDragging: (handle, lower, upper) => reports.push([handle, lower, upper])
            }
        })";
}

TEST(TrackSlider, DraggingTheHandleReportsSteppedValues) {
    voqa::test::QmlScene scene;
    auto *root = scene.load(slider("from: 0; to: 12; lowerValue: 0"));
    ASSERT_TRUE(root);
    auto *s = scene.find("slider");
    auto *handle = scene.find("handle0");
    ASSERT_TRUE(s && handle);
    EXPECT_TRUE(s->property("usable").toBool());
    EXPECT_EQ(handle->x(), 0);

    // Grab the handle 5 px right of its centre; the grab offset is kept while dragging.
    const QPoint grab = scene.scenePoint(handle, QPointF(17.5 + 5, 20));
    QTest::mousePress(&scene.window, Qt::LeftButton, {}, grab);
    QTest::mouseMove(&scene.window, grab + QPoint(7 * 25, 0));
    scene.settle();
    EXPECT_EQ(s->property("lowerValue").toDouble(), 7);
    EXPECT_NEAR(handle->x(), 7 * 25, 0.01);
    QTest::mouseMove(&scene.window, grab + QPoint(7 * 25 + 6, 0)); // still step 7: no report
    QTest::mouseMove(&scene.window, grab + QPoint(14 * 25, 0));    // past the end
    QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, grab + QPoint(14 * 25, 0));
    scene.settle();
    const QVariantList reports = root->property("reports").toList();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].toList(), (QVariantList{0, 7.0, 12.0}));
    EXPECT_EQ(reports[1].toList(), (QVariantList{0, 12.0, 12.0}));
    EXPECT_EQ(s->property("lowerValue").toDouble(), 12);
}

TEST(TrackSlider, PressOnTheTrackMovesTheHandleThere) {
    voqa::test::QmlScene scene;
    auto *root = scene.load(slider("from: 1; to: 5; lowerValue: 1"));
    ASSERT_TRUE(root);
    auto *s = scene.find("slider");
    // travel 300 px for 4 steps: step 3 at 17.5 + 150.
    const QPoint at = scene.scenePoint(s, QPointF(17.5 + 150 + 10, 20));
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at);
    scene.settle();
    EXPECT_EQ(s->property("lowerValue").toDouble(), 3);
    EXPECT_EQ(root->property("reports").toList().size(), 1);
    // The active bar ends at the handle's centre.
    auto *active = scene.find("activeTrack");
    ASSERT_TRUE(active);
    EXPECT_NEAR(active->width(), 17.5 + 150, 0.01);
}

TEST(TrackSlider, EmptyRangeIsShownDisabledAtItsStart) {
    for (const char *range : {"from: 0; to: 0; lowerValue: 0", "from: 1; to: 1; lowerValue: 1",
                              "from: 5; to: 2; lowerValue: 4"}) {
        voqa::test::QmlScene scene;
        auto *root = scene.load(slider(range));
        ASSERT_TRUE(root) << range;
        auto *s = scene.find("slider");
        EXPECT_FALSE(s->property("usable").toBool()) << range;
        EXPECT_EQ(scene.find("handle0")->x(), 0) << range;
        const QPoint at = scene.scenePoint(s, QPointF(300, 20));
        QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at);
        scene.settle();
        EXPECT_TRUE(root->property("reports").toList().isEmpty()) << range;
        auto *inactive = scene.find("inactiveTrack");
        ASSERT_TRUE(inactive);
        auto *bar = inactive->childItems().value(0);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->property("color").value<QColor>(), QColor(0xE5E5E5)) << range;
    }
}

TEST(TrackSlider, TooltipFollowsTheDraggedValueWhenEnabled) {
    voqa::test::QmlScene scene;
    auto *root = scene.load(slider("from: 0; to: 12; lowerValue: 2; tooltipEnabled: true"));
    ASSERT_TRUE(root);
    auto *tip = scene.find("tooltip");
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->property("item").value<QQuickItem *>());
    const QPoint grab = scene.scenePoint(scene.find("handle0"), QPointF(17.5, 20));
    QTest::mousePress(&scene.window, Qt::LeftButton, {}, grab);
    QTest::mouseMove(&scene.window, grab + QPoint(3 * 25, 0));
    scene.settle();
    auto *label = tip->property("item").value<QQuickItem *>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("value").toDouble(), 5);
    QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, grab + QPoint(3 * 25, 0));
    scene.settle();
    EXPECT_FALSE(tip->property("item").value<QQuickItem *>());
}

TEST(TrackSlider, RangeModeMovesTheNearerHandle) {
    voqa::test::QmlScene scene;
    auto *root = scene.load(slider("from: 0; to: 12; rangeMode: true; lowerValue: 2; upperValue: 10"));
    ASSERT_TRUE(root);
    auto *s = scene.find("slider");
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.scenePoint(s, QPointF(17.5 + 8 * 25, 20)));
    scene.settle();
    EXPECT_EQ(s->property("upperValue").toDouble(), 8);
    EXPECT_EQ(s->property("lowerValue").toDouble(), 2);
    const QVariantList reports = root->property("reports").toList();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].toList(), (QVariantList{1, 2.0, 8.0}));
}

} // namespace
