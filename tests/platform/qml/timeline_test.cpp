#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

QByteArray timeline(const char *model) {
    return QByteArray(R"(
        import QtQuick
        import Voqa.Platform
        Timeline {
            width: 300
            model: )") +
           model + R"(
            indicatorPosition: 0
            indicatorSize: 16
            connectorColor: "red"
            connectorThickness: 1
            indicatorDelegate: Rectangle {
                property int index
                property var modelData
                objectName: "dot" + index
                implicitWidth: 16; implicitHeight: 32
            }
            contentDelegate: Text {
                property int index
                property var modelData
                objectName: "text" + index
                text: modelData
                wrapMode: Text.Wrap
                topPadding: 16; bottomPadding: 16; leftPadding: 16
            }
        })";
}

QList<QQuickItem *> visibleConnectors(QQuickItem *root) {
    QList<QQuickItem *> out;
    for (auto *item : voqa::test::QmlScene::descendants(root)) {
        if (item->objectName().startsWith(QLatin1String("connector")) && item->isVisible())
            out.append(item);
    }
    return out;
}

TEST(Timeline, JoinsConsecutiveIndicatorsOnly) {
    voqa::test::QmlScene scene;
    auto *root = scene.load(timeline(R"(["Stand tall", "Brace", "Lift slowly"])"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("count").toInt(), 3);
    // Indicators at the top of their tiles: one connector after each but the last.
    const auto connectors = visibleConnectors(root);
    ASSERT_EQ(connectors.size(), 2);
    for (auto *c : connectors) {
        EXPECT_EQ(c->objectName(), QStringLiteral("connectorAfter"));
        EXPECT_EQ(c->width(), 1);
        EXPECT_NEAR(c->x() + c->width() / 2, 8, 0.01) << "centred in the node column";
    }
    // Each connector runs from its indicator's bottom to the next indicator's top.
    auto *dot0 = scene.find("dot0");
    auto *dot1 = scene.find("dot1");
    ASSERT_TRUE(dot0 && dot1);
    const QPointF start = connectors[0]->mapToItem(root, QPointF(0, 0));
    const QPointF end = connectors[0]->mapToItem(root, QPointF(0, connectors[0]->height()));
    EXPECT_NEAR(start.y(), dot0->mapToItem(root, QPointF(0, dot0->height())).y(), 0.01);
    EXPECT_NEAR(end.y(), dot1->mapToItem(root, QPointF(0, 0)).y(), 0.01);
    // Content stands right of the node column and gets the rest of the width.
    auto *text1 = scene.find("text1");
    ASSERT_TRUE(text1);
    EXPECT_EQ(text1->mapToItem(root, QPointF(0, 0)).x(), 16);
    EXPECT_EQ(text1->width(), 300 - 16);
    EXPECT_EQ(text1->property("text").toString(), QStringLiteral("Brace"));
}

TEST(Timeline, SingleItemHasNoConnectorAndEmptyDrawsNothing) {
    voqa::test::QmlScene scene;
    auto *one = scene.load(timeline(R"(["Only step"])"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->property("count").toInt(), 1);
    EXPECT_TRUE(visibleConnectors(one).isEmpty());
    EXPECT_GT(one->implicitHeight(), 0);

    voqa::test::QmlScene emptyScene;
    auto *empty = emptyScene.load(timeline("[]"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->property("count").toInt(), 0);
    EXPECT_EQ(empty->implicitHeight(), 0);
}

TEST(Timeline, CentredIndicatorsGetConnectorsOnBothSides) {
    voqa::test::QmlScene scene;
    auto *root = scene.load(timeline(R"(["a", "b", "c"])"));
    ASSERT_TRUE(root);
    root->setProperty("indicatorPosition", 0.5);
    scene.settle();
    // With tiles taller than the dot, the middle tile has both connectors, the ends one each.
    EXPECT_EQ(visibleConnectors(root).size(), 4);
}

} // namespace
