#include "platform/qml/tinted_svg.h"
#include "qml_test_support.h"

#include <gtest/gtest.h>

namespace {

using voqa::test::colourDistance;

TEST(TintedSvg, FitsContainedAndCentred) {
    EXPECT_EQ(voqa::TintedSvg::fittedRect(QSizeF(40, 20), QRectF(0, 0, 100, 100)), QRectF(0, 25, 100, 50));
    EXPECT_EQ(voqa::TintedSvg::fittedRect(QSizeF(20, 20), QRectF(8, 8, 19, 29)), QRectF(8, 13, 19, 19));
    EXPECT_TRUE(voqa::TintedSvg::fittedRect(QSizeF(), QRectF(0, 0, 10, 10)).isEmpty());
}

TEST(TintedSvg, DrawsThePictureThroughTheColour) {
    voqa::test::QmlScene scene(QSize(120, 120));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 120; height: 120
            TintedSvg { objectName: "tinted"; width: 100; height: 100; source: "qrc:/platform_qml_test/fixtures/wide.svg"; color: "#172957" }
        })"));
    auto *svg = scene.find("tinted");
    ASSERT_TRUE(svg);
    EXPECT_TRUE(svg->property("loaded").toBool());
    EXPECT_EQ(svg->implicitWidth(), 40);
    EXPECT_EQ(svg->implicitHeight(), 20);
    const QImage img = scene.grab();
    EXPECT_LT(colourDistance(img.pixelColor(50, 50), QColor(0x172957)), 3) << "green picture drawn navy";
    EXPECT_EQ(img.pixelColor(50, 10), QColor(Qt::white)) << "letterbox above the wide picture stays empty";
    EXPECT_EQ(img.pixelColor(50, 90), QColor(Qt::white));
}

// Items of one file share their drawing only when colour and size match too; a change redraws. The
// picture is twice as wide as high, so a square box shows it letterboxed and a 2:1 box shows it whole.
TEST(TintedSvg, ItemsOfOneFileKeepTheirOwnColourAndSize) {
    voqa::test::QmlScene scene(QSize(200, 60));
    auto *root = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 200; height: 60
            TintedSvg { x: 0; width: 40; height: 40; source: "qrc:/platform_qml_test/fixtures/wide.svg"; color: "#172957" }
            TintedSvg { x: 50; width: 40; height: 40; source: "qrc:/platform_qml_test/fixtures/wide.svg"; color: "#172957" }
            TintedSvg { x: 100; width: 40; height: 40; source: "qrc:/platform_qml_test/fixtures/wide.svg"; color: "#E0A000" }
            TintedSvg { objectName: "flat"; x: 150; width: 40; height: 20; source: "qrc:/platform_qml_test/fixtures/wide.svg"; color: "#172957" }
        })");
    ASSERT_TRUE(root);
    QImage img = scene.grab();
    EXPECT_LT(colourDistance(img.pixelColor(20, 20), QColor(0x172957)), 3);
    EXPECT_EQ(img.pixelColor(20, 5), QColor(Qt::white)) << "letterboxed in its square box";
    EXPECT_LT(colourDistance(img.pixelColor(70, 20), QColor(0x172957)), 3);
    EXPECT_LT(colourDistance(img.pixelColor(120, 20), QColor(0xE0A000)), 3);
    EXPECT_LT(colourDistance(img.pixelColor(170, 2), QColor(0x172957)), 3) << "the 2:1 box shows it whole";

    auto *flat = scene.find("flat");
    ASSERT_TRUE(flat);
    flat->setProperty("color", QColor(0xE0A000));
    flat->setHeight(40);
    img = scene.grab();
    EXPECT_LT(colourDistance(img.pixelColor(170, 20), QColor(0xE0A000)), 3);
    EXPECT_EQ(img.pixelColor(170, 5), QColor(Qt::white)) << "letterboxed once its box is square";
    EXPECT_LT(colourDistance(img.pixelColor(20, 20), QColor(0x172957)), 3) << "the others keep their colour";
}

TEST(TintedSvg, WithoutColourKeepsItsOwnColours) {
    voqa::test::QmlScene scene(QSize(60, 60));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        TintedSvg { width: 40; height: 40; source: "qrc:/platform_qml_test/fixtures/square.svg" })"));
    const QImage img = scene.grab();
    EXPECT_LT(colourDistance(img.pixelColor(20, 20), QColor(0xFF0000)), 3);
}

TEST(TintedSvg, MissingSourceDrawsNothing) {
    voqa::test::QmlScene scene(QSize(60, 60));
    auto *svg = scene.load(R"(
        import QtQuick
        import Voqa.Platform
        TintedSvg { width: 40; height: 40; source: "qrc:/no/such.svg"; color: "black" })");
    ASSERT_TRUE(svg);
    EXPECT_FALSE(svg->property("loaded").toBool());
    EXPECT_EQ(scene.grab().pixelColor(20, 20), QColor(Qt::white));
}

} // namespace
