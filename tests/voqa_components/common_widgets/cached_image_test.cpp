#include "widget_fixture.h"

#include <QBuffer>
#include <QHttpServer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

using voqa::test::QmlScene;

class CachedImageTest : public voqa::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        server.route("/pic.png", [this] {
            ++requests;
            QImage img(20, 10, QImage::Format_RGB32);
            img.fill(Qt::red);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
            return QHttpServerResponse("image/png", png);
        });
        server.route("/broken.png", [this] {
            ++requests;
            return QHttpServerResponse("image/png", QByteArray("not a picture"));
        });
        port = server.listen(QHostAddress::LocalHost, 0);
        ASSERT_GT(port, 0);
    }
    QByteArray image(const QString &url, const char *extra = "") {
        return QByteArray("CachedImage { width: 55; height: 55; url: \"") + url.toUtf8() + "\"; " + extra +
               " }";
    }
    QString address(const char *path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }

    QHttpServer server;
    quint16 port = 0;
    int requests = 0;
};

TEST_F(CachedImageTest, EmptyUrlShowsTheEmptyImageAndAsksForNothing) {
    auto *img = load(image(""));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 55);
    auto *empty = QmlScene::findVisual(img, "emptyImage");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->property("item").value<QQuickItem *>());
    EXPECT_EQ(empty->width(), 55);
    EXPECT_FALSE(QmlScene::findVisual(img, "networkImage")->isVisible());
    EXPECT_FALSE(QmlScene::findVisual(img, "loadingIndicator")->isVisible());
    scene->settle();
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(fileCache->isDownloading(""));
}

TEST_F(CachedImageTest, LoadsThroughTheCache) {
    auto *img = load(image(address("/pic.png"), "fit: 'cover'"));
    ASSERT_TRUE(img);
    ASSERT_TRUE(QTest::qWaitFor([&] { return img->property("status").toInt() == 1; }, 10000))
        << "Image.Ready";
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(QmlScene::findVisual(img, "errorIcon")->isVisible());
    EXPECT_FALSE(QmlScene::findVisual(img, "loadingIndicator")->isVisible());
    EXPECT_EQ(QmlScene::findVisual(img, "emptyImage")->property("item").value<QQuickItem *>(), nullptr);
    // A second image of the same address is served from the cache.
    scene = std::make_unique<QmlScene>(QSize(100, 100));
    voqa::cache::CachedImageProvider::install(scene->engine, fileCache.get());
    auto *again = load(image(address("/pic.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->property("status").toInt() == 1; }, 10000));
    EXPECT_EQ(requests, 1);
}

TEST_F(CachedImageTest, FailureShowsTheErrorIcon) {
    auto *img = load(image(address("/broken.png")));
    ASSERT_TRUE(img);
    ASSERT_TRUE(QTest::qWaitFor([&] { return img->property("status").toInt() == 3; }, 10000))
        << "Image.Error";
    scene->settle();
    auto *icon = QmlScene::findVisual(img, "errorIcon");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->width(), 24);
    EXPECT_FALSE(QmlScene::findVisual(img, "loadingIndicator")->isVisible());
}

} // namespace
