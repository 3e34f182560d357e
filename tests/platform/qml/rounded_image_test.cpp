#include "qml_test_support.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using voqa::test::colourDistance;

// A 40 x 20 picture, red on the left half and blue on the right.
QString writeWidePicture(const QTemporaryDir &dir) {
    QImage picture(40, 20, QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 20, 20, Qt::red);
    painter.fillRect(20, 0, 20, 20, Qt::blue);
    painter.end();
    const QString path = dir.filePath("wide.png");
    EXPECT_TRUE(picture.save(path));
    return path;
}

TEST(RoundedImage, CropsToTheMiddleAndRoundsTheCorners) {
    QTemporaryDir dir;
    const QUrl url = QUrl::fromLocalFile(writeWidePicture(dir));
    voqa::test::QmlScene scene(QSize(100, 100));
    ASSERT_TRUE(scene.load(QByteArray(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            width: 100; height: 100
            RoundedImage { objectName: "picture"; width: 100; height: 100; radius: 20; source: ")") +
                           url.toString().toUtf8() + "\" } }"));
    auto *picture = scene.find("picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->property("status").toInt(), 1);
    const QImage shot = scene.grab();
    // The square middle of the wide picture fills the item: red left, blue right.
    EXPECT_LT(colourDistance(shot.pixelColor(25, 50), Qt::red), 3);
    EXPECT_LT(colourDistance(shot.pixelColor(75, 50), Qt::blue), 3);
    // The corners outside the radius stay empty; the edges between them are filled.
    for (const QPoint corner : {QPoint(1, 1), QPoint(98, 1), QPoint(1, 98), QPoint(98, 98)})
        EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::white)) << corner.x() << "," << corner.y();
    EXPECT_LT(colourDistance(shot.pixelColor(1, 50), Qt::red), 3);
    EXPECT_LT(colourDistance(shot.pixelColor(30, 1), Qt::red), 3);
}

TEST(RoundedImage, StatusTellsAMissingPicture) {
    voqa::test::QmlScene scene(QSize(50, 50));
    ASSERT_TRUE(scene.load(R"(
        import QtQuick
        import Voqa.Platform
        Item {
            RoundedImage { objectName: "none" }
            RoundedImage { objectName: "missing"; source: "qrc:/nowhere/picture.png" }
        })"));
    EXPECT_EQ(scene.find("none")->property("status").toInt(), 0);
    EXPECT_EQ(scene.find("missing")->property("status").toInt(), 3);
}

} // namespace
