#include "widget_fixture.h"

#include <QBuffer>
#include <QHttpServer>
#include <QPainter>
#include <QTcpServer>
#include <QQuickImageResponse>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <memory>

namespace {

using voqa::test::QmlScene;

// A photo as a phone takes it: 4000 by 3000, with enough detail that it does not compress to nothing.
QByteArray largeJpeg() {
    static const QByteArray bytes = [] {
        QImage img(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&img);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(1, Qt::yellow);
        painter.fillRect(img.rect(), gradient);
        painter.setPen(Qt::white);
        for (int x = 0; x < 4000; x += 37)
            painter.drawLine(x, 0, 4000 - x, 3000);
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPEG", 90);
        return jpeg;
    }();
    return bytes;
}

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
        server.route("/large.jpg", [this] {
            ++requests;
            return QHttpServerResponse("image/jpeg", largeJpeg());
        });
        server.route("/broken.png", [this] {
            ++requests;
            return QHttpServerResponse("image/png", QByteArray("not a picture"));
        });
        port = server.listen(QHostAddress::LocalHost, 0);
        ASSERT_GT(port, 0);
    }
    QByteArray image(const QString &url, const char *extra = "", QSize box = QSize(55, 55)) {
        return QByteArray("CachedImage { width: ") + QByteArray::number(box.width()) +
               "; height: " + QByteArray::number(box.height()) + "; url: \"" + url.toUtf8() + "\"; " + extra +
               " }";
    }
    bool ready(QQuickItem *img) {
        return QTest::qWaitFor([&] { return img->property("status").toInt() == 1; }, 20000);
    }
    // The size of the picture the image item was given.
    static QSize delivered(QQuickItem *img) {
        auto *inner = voqa::test::findItem(img, "networkImage");
        return QSize(int(inner->implicitWidth()), int(inner->implicitHeight()));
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
    auto *empty = voqa::test::findItem(img, "emptyImage");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->property("item").value<QQuickItem *>());
    EXPECT_EQ(empty->width(), 55);
    EXPECT_FALSE(voqa::test::findItem(img, "networkImage")->isVisible());
    EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator")->isVisible());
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
    EXPECT_FALSE(voqa::test::findItem(img, "errorIcon")->isVisible());
    EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator")->isVisible());
    EXPECT_EQ(voqa::test::findItem(img, "emptyImage")->property("item").value<QQuickItem *>(), nullptr);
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
    auto *icon = voqa::test::findItem(img, "errorIcon");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->width(), 24);
    EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator")->isVisible());
}

// The download runs on the cache's own thread (the file cache's tests show it); the picture is decoded on
// another thread than the UI thread too, on the first visit and from the cache, and only at the box's size.
TEST_F(CachedImageTest, ALargePhotoLoadsWithoutHoldingUpTheInterface) {
    const QString url = address("/large.jpg");
    auto *provider = dynamic_cast<QQuickAsyncImageProvider *>(
        scene->engine.imageProvider(QString::fromLatin1(voqa::cache::CachedImageProvider::providerId)));
    ASSERT_TRUE(provider);
    for (const char *visit : {"first visit", "from the cache"}) {
        SCOPED_TRACE(visit);
        std::unique_ptr<QQuickImageResponse> response(
            provider->requestImageResponse(QUrl::toPercentEncoding(url), QSize(160, 160)));
        std::atomic<QThread *> handedOverOn = nullptr;
        QObject::connect(
            response.get(), &QQuickImageResponse::finished, response.get(),
            [&] { handedOverOn = QThread::currentThread(); }, Qt::DirectConnection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handedOverOn.load() != nullptr; }, 20000));
        EXPECT_NE(handedOverOn.load(), QThread::currentThread());
        EXPECT_TRUE(response->errorString().isEmpty()) << response->errorString().toStdString();
        std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->image().size(), QSize(213, 160)) << "4000 by 3000 covering 160 by 160";
    }
    EXPECT_EQ(requests, 1);
    // And the item shows it.
    auto *img = load(image(url, "fit: 'cover'", QSize(160, 160)));
    ASSERT_TRUE(img);
    ASSERT_TRUE(ready(img));
    EXPECT_EQ(requests, 1);
}

TEST_F(CachedImageTest, PicturesAreDecodedAtTheSizeOfTheirBox) {
    struct Case {
        const char *path;
        QSize box;
        QSize picture;
    };
    const std::vector<Case> cases = {
        {"/large.jpg", {160, 160}, {4000, 3000}},
        {"/large.jpg", {55, 55}, {4000, 3000}},
        {"/large.jpg", {325, 305}, {4000, 3000}},
        {"/large.jpg", {160, 55}, {4000, 3000}},
        // Smaller than its box: never enlarged.
        {"/pic.png", {160, 160}, {20, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " in " << c.box.width() << "x" << c.box.height());
        auto *img = load(image(address(c.path), "fit: 'cover'", c.box));
        ASSERT_TRUE(img);
        ASSERT_TRUE(ready(img));
        const QSize got = delivered(img);
        // The aspect is kept (to a pixel of rounding) ...
        EXPECT_NEAR(double(got.width()) * c.picture.height(), double(got.height()) * c.picture.width(),
                    double(c.picture.width()));
        if (c.picture.width() <= c.box.width() && c.picture.height() <= c.box.height()) {
            EXPECT_EQ(got, c.picture);
            continue;
        }
        // ... the box is covered, and one side fits it exactly.
        EXPECT_GE(got.width(), c.box.width());
        EXPECT_GE(got.height(), c.box.height());
        EXPECT_TRUE(got.width() == c.box.width() || got.height() == c.box.height())
            << got.width() << "x" << got.height();
    }
}

TEST_F(CachedImageTest, WithoutAFitAPictureShrinksToItsBoxOrKeepsItsSizeWithoutAWarning) {
    largeJpeg();
    struct Case {
        const char *path;
        QSize box;
        QSizeF shown;
    };
    const Case cases[] = {
        {"/large.jpg", {55, 55}, {55, 55 * 3000.0 / 4000}}, // 4000 x 3000: shrunk into the box
        {"/pic.png", {160, 160}, {20, 10}},                 // smaller than its box: as it is, centred
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        voqa::test::QmlWarningLog log;
        auto *img = load(image(address(c.path), "", c.box));
        ASSERT_TRUE(img);
        ASSERT_TRUE(ready(img));
        scene->settle();
        auto *inner = voqa::test::findItem(img, "networkImage");
        EXPECT_NEAR(inner->property("paintedWidth").toReal(), c.shown.width(), 1);
        EXPECT_NEAR(inner->property("paintedHeight").toReal(), c.shown.height(), 1);
        const QPointF centre = inner->mapToItem(img, QPointF(inner->width() / 2, inner->height() / 2));
        EXPECT_EQ(centre, QPointF(c.box.width() / 2.0, c.box.height() / 2.0));
        EXPECT_TRUE(log.warnings().isEmpty()) << log.warnings().join('\n').toStdString();
    }
}

} // namespace
