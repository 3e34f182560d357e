#include "widget_fixture.h"

#include <QHttpServer>
#include <QPainter>
#include <QQuickImageResponse>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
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
        return voqa::test::encodedImage(img, "JPEG", 90);
    }();
    return bytes;
}

// A PNG whose every pixel differs from its neighbours, so a picture placed a pixel off shows.
QByteArray gradientPng(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            img.setPixelColor(
                x, y, QColor(x * 255 / size.width(), y * 255 / size.height(), (x * 7 + y * 13) % 256));
    return voqa::test::encodedImage(img);
}

// A PNG of one colour.
QByteArray solidPng(QSize size, QColor colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return voqa::test::encodedImage(img);
}

class CachedImageTest : public voqa::test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        server.route("/pic.png", [this] {
            ++requests;
            return QHttpServerResponse("image/png", solidPng(QSize(20, 10), Qt::red));
        });
        server.route("/large.jpg", [this] {
            ++requests;
            return QHttpServerResponse("image/jpeg", largeJpeg());
        });
        // Red pictures of three shapes, for the rounded corners.
        for (const QSize size : {QSize(80, 40), QSize(40, 40), QSize(50, 40)}) {
            server.route(QStringLiteral("/red%1x%2.png").arg(size.width()).arg(size.height()), [this, size] {
                ++requests;
                return QHttpServerResponse("image/png", solidPng(size, Qt::red));
            });
        }
        for (const QSize size : {QSize(160, 90), QSize(30, 20), QSize(45, 160)}) {
            server.route(QStringLiteral("/gradient%1x%2.png").arg(size.width()).arg(size.height()),
                         [size] { return QHttpServerResponse("image/png", gradientPng(size)); });
        }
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
    EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator", true));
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
    EXPECT_FALSE(voqa::test::findItem(img, "errorIcon", true));
    EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator", true));
    EXPECT_EQ(voqa::test::findItem(img, "emptyImage")->property("item").value<QQuickItem *>(), nullptr);
    // A second image of the same address is served from the cache.
    scene = std::make_unique<QmlScene>(QSize(100, 100));
    voqa::cache::CachedImageProvider::install(scene->engine, fileCache.get());
    auto *again = load(image(address("/pic.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->property("status").toInt() == 1; }, 10000));
    EXPECT_EQ(requests, 1);
}

// The spinner turns in the box's middle while the answer is awaited, and goes with the spinner's item
// once the picture is in.
TEST_F(CachedImageTest, SpinsWhileTheAnswerIsAwaited) {
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost, 0));
    auto *img = load(image(QStringLiteral("http://127.0.0.1:%1/slow.png").arg(slow.serverPort())));
    ASSERT_TRUE(img);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.hasPendingConnections(); }, 10000));
    std::unique_ptr<QTcpSocket> peer(slow.nextPendingConnection());
    QQuickItem *spinner = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (spinner = voqa::test::findItem(img, "loadingIndicator", true)) != nullptr; }, 5000))
        << "no spinner while loading";
    EXPECT_EQ(spinner->width(), 36);
    // Centred on whole pixels.
    EXPECT_EQ(spinner->mapToItem(img, QPointF(18, 18)), QPointF(28, 28));
    EXPECT_TRUE(spinner->property("running").toBool());
    EXPECT_FALSE(voqa::test::findItem(img, "errorIcon", true));

    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->canReadLine(); }, 10000));
    const QByteArray png = solidPng(QSize(20, 10), Qt::red);
    peer->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                QByteArray::number(png.size()) + "\r\n\r\n" + png);
    ASSERT_TRUE(ready(img));
    scene->settle();
    EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator"));
}

TEST_F(CachedImageTest, FailureShowsTheErrorIcon) {
    // A file that does not decode fails on a decoding thread; a failed download is told on the UI thread,
    // inside the provider's answer.
    for (const char *path : {"/broken.png", "/missing.png"}) {
        SCOPED_TRACE(path);
        auto *img = load(image(address(path)));
        ASSERT_TRUE(img);
        ASSERT_TRUE(QTest::qWaitFor([&] { return img->property("status").toInt() == 3; }, 10000))
            << "Image.Error";
        QQuickItem *icon = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (icon = voqa::test::findItem(img, "errorIcon", true)) != nullptr; }, 5000));
        EXPECT_EQ(icon->width(), 24);
        EXPECT_FALSE(voqa::test::findItem(img, "loadingIndicator", true));
    }
}

// Every fit draws the picture where Qt's Image draws it, sized and clipped as the cached image sized and
// clipped its Image before: the reference below.
TEST_F(CachedImageTest, EveryFitPlacesThePictureAsImageDoes) {
    const char *const fits[][2] = {{"", "PreserveAspectFit"},
                                   {"scaleDown", "PreserveAspectFit"},
                                   {"contain", "PreserveAspectFit"},
                                   {"cover", "PreserveAspectCrop"},
                                   {"fill", "Stretch"},
                                   {"none", "Pad"},
                                   {"fitWidth", "PreserveAspectCrop"},
                                   {"fitHeight", "PreserveAspectCrop"}};
    for (const char *path : {"/gradient160x90.png", "/gradient30x20.png", "/gradient45x160.png"}) {
        for (const auto &[fit, fillMode] : fits) {
            SCOPED_TRACE(testing::Message() << path << " fit '" << fit << "'");
            const QByteArray url = address(path).toUtf8();
            const bool scalesDown = QByteArray(fit).isEmpty() || QByteArray(fit) == "scaleDown";
            auto *root = load(QByteArray(R"(
                Row {
                    Item {
                        width: 71; height: 93
                        Image {
                            id: reference
                            objectName: "reference"
                            anchors.centerIn: parent
                            width: )") +
                              (scalesDown ? "Math.min(71, implicitWidth)" : "71") + R"(
                            height: )" +
                              (scalesDown ? "Math.min(93, implicitHeight)" : "93") + R"(
                            clip: true
                            source: "image://voqacache/" + encodeURIComponent(")" +
                              url + R"(")
                            sourceSize: Qt.size(71, 93)
                            fillMode: Image.)" +
                              fillMode + R"(
                        }
                    }
                    CachedImage { objectName: "picture"; width: 71; height: 93; url: ")" +
                              url + R"("; fit: ")" + fit + R"(" }
                })");
            ASSERT_TRUE(root);
            ASSERT_TRUE(ready(find("picture")));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return find("reference")->property("status").toInt() == 1; }, 10000));
            scene->settle();
            const QImage shot = scene->grab();
            int differing = 0;
            for (int y = 0; y < 93; ++y)
                for (int x = 0; x < 71; ++x)
                    differing +=
                        voqa::test::colourDistance(shot.pixelColor(x, y), shot.pixelColor(71 + x, y)) > 2;
            EXPECT_EQ(differing, 0);
        }
    }
}

// With a radius the picture is cut to the box's rounded corners, anti-aliased, and what is behind shows
// there, for a picture that covers the box and for one contained in it, touching the corners or not.
TEST_F(CachedImageTest, ARoundedPictureLeavesItsCornersToWhatIsBehind) {
    using voqa::test::colourDistance;
    const QColor behind(Qt::blue);
    struct Case {
        const char *path;
        const char *fit;
        int radius;
        std::vector<QPoint> picture; // points showing the picture
        std::vector<QPoint> back;    // points showing what is behind
    };
    const std::vector<QPoint> corners = {{1, 1}, {98, 1}, {1, 98}, {98, 98}};
    const Case cases[] = {
        // Wider than the box: its sides cut off, the box covered.
        {"/red80x40.png", "cover", 20, {{50, 50}, {1, 50}, {50, 1}, {98, 50}, {50, 98}}, corners},
        // Square: it fills the box.
        {"/red40x40.png", "contain", 20, {{50, 50}, {1, 50}, {50, 1}, {98, 50}, {50, 98}}, corners},
        // 5:4: a band above and below; the arcs still cut its corners, which lie inside them.
        {"/red50x40.png",
         "contain",
         20,
         {{50, 50}, {1, 50}, {50, 10}, {30, 10}},
         {{50, 5}, {50, 94}, {1, 10}, {98, 10}, {1, 89}, {98, 89}}},
        // Without a radius the corners are the picture's.
        {"/red80x40.png", "cover", 0, corners, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.fit << " radius " << c.radius);
        auto *root = load(QByteArray("Item { width: 100; height: 100\n"
                                     "    Rectangle { anchors.fill: parent; color: 'blue' }\n") +
                          image(address(c.path),
                                QByteArray("objectName: 'picture'; fit: '") + c.fit +
                                    "'; radius: " + QByteArray::number(c.radius),
                                QSize(100, 100)) +
                          " }");
        ASSERT_TRUE(root);
        ASSERT_TRUE(ready(find("picture")));
        scene->settle();
        const QImage shot = scene->grab();
        for (const QPoint p : c.picture)
            EXPECT_LT(colourDistance(shot.pixelColor(p), Qt::red), 3)
                << "picture at " << p.x() << "," << p.y();
        for (const QPoint p : c.back)
            EXPECT_LT(colourDistance(shot.pixelColor(p), behind), 3) << "behind at " << p.x() << "," << p.y();
        if (c.radius == 0)
            continue;
        // The arc through the top-left corner's square leaves pixels it only partly covers.
        int blended = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const QColor at = shot.pixelColor(x, y);
                blended += colourDistance(at, Qt::red) > 40 && colourDistance(at, behind) > 40 ? 1 : 0;
            }
        }
        EXPECT_GE(blended, 3) << "the arc is not anti-aliased";
    }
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
