#include "platform/qml/aligned_grid.h"
#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

// Five cells of varying height in two columns, 24 between rows and 8 between columns.
const char *kGrid = R"(
    import QtQuick
    import Voqa.Platform
    Item {
        width: 308; height: 600
        AlignedGrid {
            objectName: "grid"
            width: 308
            columns: 2; rowSpacing: 24; columnSpacing: 8
            Repeater {
                model: [40, 90, 60, 30, 70]
                delegate: Rectangle {
                    required property int index
                    required property int modelData
                    objectName: "cell" + index
                    implicitWidth: 50
                    implicitHeight: modelData
                }
            }
        }
    })";

TEST(AlignedGrid, PlacesCellsRowByRowWithAlignedRowHeights) {
    voqa::test::QmlScene scene;
    ASSERT_TRUE(scene.load(kGrid));
    auto *grid = scene.find<voqa::AlignedGrid>("grid");
    ASSERT_TRUE(grid);
    grid->forceLayout();
    struct Expect {
        qreal x, y, w, h;
    };
    const Expect expected[] = {
        {0, 0, 150, 90}, {158, 0, 150, 90}, {0, 114, 150, 60}, {158, 114, 150, 60}, {0, 198, 150, 70}};
    for (int i = 0; i < 5; ++i) {
        auto *cell = scene.find(QStringLiteral("cell%1").arg(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->x(), expected[i].x) << "cell " << i;
        EXPECT_EQ(cell->y(), expected[i].y) << "cell " << i;
        EXPECT_EQ(cell->width(), expected[i].w) << "cell " << i;
        EXPECT_EQ(cell->height(), expected[i].h) << "cell " << i;
    }
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->implicitHeight(), 268);
    EXPECT_EQ(grid->height(), 268) << "the grid takes the height of its content";
}

TEST(AlignedGrid, FollowsColumnCountAndCellChanges) {
    voqa::test::QmlScene scene;
    ASSERT_TRUE(scene.load(kGrid));
    auto *grid = scene.find<voqa::AlignedGrid>("grid");
    ASSERT_TRUE(grid);
    grid->setColumns(1);
    scene.settle();
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(scene.find("cell1")->width(), 308);
    EXPECT_EQ(scene.find("cell4")->y(), 40 + 90 + 60 + 30 + 4 * 24);

    scene.find("cell4")->setImplicitHeight(10);
    scene.find("cell2")->setVisible(false);
    scene.settle();
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->implicitHeight(), 40 + 90 + 30 + 10 + 3 * 24);
}

TEST(AlignedGrid, EmptyGridHasNoHeight) {
    voqa::test::QmlScene scene;
    auto *grid = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        AlignedGrid { width: 100; columns: 0; Repeater { model: 0; Rectangle {} } })");
    ASSERT_TRUE(grid);
    scene.settle();
    EXPECT_EQ(grid->property("columns").toInt(), 1) << "at least one column";
    EXPECT_EQ(grid->implicitHeight(), 0);
    EXPECT_EQ(grid->property("rows").toInt(), 0);
}

} // namespace
