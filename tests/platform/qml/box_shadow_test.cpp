#include "platform/qml/box_plate.h"
#include "platform/qml/box_shadow.h"
#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

using voqa::test::colourDistance;

// A white card with a black shadow on a white page; the shadow's values come from the test.
QByteArray card(const char *shadow) {
    return QByteArray(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 200; height: 200
            Shadow {
                objectName: "shadow"
                x: 50; y: 50; width: 100; height: 60
                radius: 20
                )") +
           shadow + R"(
                Rectangle { anchors.fill: parent; radius: 20; color: "white" }
            }
        })";
}

TEST(BoxShadow, BlurredShadowDarkensBelowTheBoxOnly) {
    voqa::test::QmlScene scene(QSize(200, 200));
    ASSERT_TRUE(scene.load(card("color: '#80000000'; offsetX: 0; offsetY: 6; blur: 6")));
    const QImage img = scene.grab();
    const QColor below = img.pixelColor(100, 50 + 60 + 3);
    const QColor above = img.pixelColor(100, 50 - 3);
    const QColor inside = img.pixelColor(100, 80);
    EXPECT_LT(below.lightness(), 235) << "shadow visible under the box";
    EXPECT_GT(above.lightness(), below.lightness()) << "offset pushes the shadow down";
    EXPECT_EQ(inside, QColor(Qt::white)) << "the opaque box hides the shadow under it";
    EXPECT_EQ(img.pixelColor(100, 195), QColor(Qt::white)) << "the blur fades out";
    auto *shadow = scene.find("shadow");
    EXPECT_TRUE(shadow->property("drawn").toBool());
}

TEST(BoxShadow, PlainDefaultShadowDrawsNothing) {
    voqa::test::QmlScene scene(QSize(200, 200));
    ASSERT_TRUE(scene.load(card("color: '#FF000000'; offsetX: 0; offsetY: 0; blur: 0; spread: 0")));
    const QImage img = scene.grab();
    EXPECT_FALSE(scene.find("shadow")->property("drawn").toBool());
    // Not even at the rounded corners, where a box-sized black shape would show a fringe.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(img.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(BoxShadow, SpreadWithoutBlurIsAHardEdge) {
    voqa::test::QmlScene scene(QSize(200, 200));
    ASSERT_TRUE(scene.load(card("color: '#FF0000'; spread: 4")));
    const QImage img = scene.grab();
    EXPECT_LT(colourDistance(img.pixelColor(100, 50 - 2), QColor(0xFF0000)), 2);
    EXPECT_EQ(img.pixelColor(100, 50 - 6), QColor(Qt::white));
}

TEST(BoxShadow, ShadowRectCoversOffsetSpreadAndBlurMargin) {
    voqa::BoxShadow s;
    s.setSize(QSizeF(100, 50));
    s.setColor(QColor(0, 0, 0, 0x29));
    s.setOffsetX(2);
    s.setOffsetY(3);
    s.setBlur(6);
    // sigma = 6 * 0.57735 + 0.5 = 3.96; margin = ceil(3 sigma) = 12.
    EXPECT_EQ(s.shadowRect(), QRectF(2 - 12, 3 - 12, 124, 74));
    s.setColor(Qt::transparent);
    EXPECT_FALSE(s.drawn());
    EXPECT_TRUE(s.shadowRect().isEmpty());
}

TEST(BoxShadow, RenderedImageFadesFromTheShape) {
    const QImage img = voqa::renderShadowShape(QSizeF(40, 40), 20, 0, 6, QColor(0, 0, 0, 255), 1.0);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(40 + 24, 40 + 24));
    const int centre = img.width() / 2;
    EXPECT_GT(qAlpha(img.pixel(centre, centre)), 240);
    EXPECT_LT(qAlpha(img.pixel(centre, 0)), 10);
    EXPECT_GT(qAlpha(img.pixel(centre, 12)), qAlpha(img.pixel(centre, 4)));
}

TEST(BoxShadow, EqualPlatesShareOneRendering) {
    using voqa::BoxLook;
    const BoxLook look{
        .color = QColor(0, 0, 0, 64), .blur = 6, .radius = 10, .fill = QColor(0xF5, 0xEB, 0xDD)};
    const QImage first = voqa::renderPlateShared(QSizeF(60, 40), look, 1.0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first, voqa::renderPlate(QSizeF(60, 40), look, 1.0));
    EXPECT_EQ(voqa::renderPlateShared(QSizeF(60, 40), look, 1.0).cacheKey(), first.cacheKey());

    auto with = [&look](auto change) {
        BoxLook other = look;
        change(other);
        return voqa::renderPlateShared(QSizeF(60, 40), other, 1.0);
    };
    struct Case {
        const char *name;
        QImage image;
    };
    const Case others[] = {
        {"size", voqa::renderPlateShared(QSizeF(60, 41), look, 1.0)},
        {"radius", with([](BoxLook &l) { l.radius = 12; })},
        {"spread", with([](BoxLook &l) { l.spread = 1; })},
        {"blur", with([](BoxLook &l) { l.blur = 7; })},
        {"offset", with([](BoxLook &l) { l.offsetY = 2; })},
        {"colour", with([](BoxLook &l) { l.color = QColor(0, 0, 0, 65); })},
        {"fill", with([](BoxLook &l) { l.fill = Qt::white; })},
        {"pixel ratio", voqa::renderPlateShared(QSizeF(60, 40), look, 2.0)},
    };
    for (const auto &other : others) {
        EXPECT_NE(other.image.cacheKey(), first.cacheKey()) << other.name;
        EXPECT_NE(other.image, first) << other.name;
    }
}

TEST(BoxShadow, PlatesLargerThanTheSharedBudgetAreNotKept) {
    // 1100 x 1000 pixels of four bytes are more than the 4 MB the shared images may hold.
    const voqa::BoxLook look{.color = QColor(0, 0, 0, 64), .blur = 2, .radius = 10};
    const QImage big = voqa::renderPlateShared(QSizeF(1100, 1000), look, 1.0);
    ASSERT_GT(big.sizeInBytes(), qsizetype(4) << 20);
    const QImage again = voqa::renderPlateShared(QSizeF(1100, 1000), look, 1.0);
    EXPECT_NE(again.cacheKey(), big.cacheKey());
    EXPECT_EQ(again, big);
}

} // namespace
