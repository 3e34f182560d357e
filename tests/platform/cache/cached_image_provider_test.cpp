#include "media_test_server.h"
#include "platform/cache/cached_image_provider.h"
#include "platform/cache/file_cache.h"
#include "test_support.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using voqa::cache::CachedImageProvider;
using voqa::cache::FileCache;

namespace {

QByteArray pngBytes(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return voqa::test::encodedImage(image);
}

class CachedImageProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache = std::make_unique<FileCache>(FileCache::Options{dir.path()});
        CachedImageProvider::install(engine, cache.get());
    }

    // Loads an Image whose source is built in QML from url and waits for it to settle.
    std::unique_ptr<QObject> loadImage(const QString &url, bool encodeInQml) {
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick
            Image {
                property string address
                property bool encodeHere
                property string given
                asynchronous: true
                source: encodeHere ? "image://voqacache/" + encodeURIComponent(address) : given
            })",
                          QUrl());
        std::unique_ptr<QObject> image(
            component.createWithInitialProperties({{"address", url},
                                                   {"encodeHere", encodeInQml},
                                                   {"given", CachedImageProvider::imageSource(url)}}));
        EXPECT_TRUE(image) << component.errorString().toStdString();
        if (image) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return image->property("status").toInt() != 2; }, 10000));
        }
        return image;
    }

    QTemporaryDir dir;
    voqa::test::MediaTestServer server;
    std::unique_ptr<FileCache> cache;
    QQmlEngine engine;
};

constexpr int kReady = 1;
constexpr int kError = 3;

TEST_F(CachedImageProviderTest, ServesImagesThroughTheCache) {
    server.put("pic.png", {pngBytes({40, 20}, Qt::red), "image/png"});
    server.put("odd name.png", {pngBytes({10, 30}, Qt::blue), "image/png"});
    struct Case {
        QString url;
        bool encodeInQml;
        QSize size;
    };
    const std::vector<Case> cases = {
        {server.url("pic.png"), false, {40, 20}},
        {server.url("pic.png?v=1&w=2#frag"), true, {40, 20}},
        {server.url("odd%20name.png"), true, {10, 30}},
        {server.url("odd%20name.png"), false, {10, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        auto image = loadImage(c.url, c.encodeInQml);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->property("status").toInt(), kReady);
        EXPECT_EQ(image->property("sourceSize").toSize(), c.size);
        EXPECT_TRUE(voqa::test::await(cache->lookup(c.url)).value().has_value());
    }
    // The second Image of the same address came from the cache.
    EXPECT_EQ(server.requests("pic.png"), 2); // two distinct URLs (one with a query)
    EXPECT_EQ(server.requests("odd name.png"), 1);
}

TEST_F(CachedImageProviderTest, FailuresShowAsImageErrors) {
    server.put("gone.png", {"", "text/plain", 404});
    server.put("junk.png", {"these bytes are no picture", "image/png"});
    for (const QString &name : {QStringLiteral("gone.png"), QStringLiteral("junk.png")}) {
        SCOPED_TRACE(name.toStdString());
        auto image = loadImage(server.url(name), true);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->property("status").toInt(), kError);
    }
    auto bad = loadImage(QStringLiteral("not a url"), true);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->property("status").toInt(), kError);
}

TEST(CachedImageProviderSourceTest, EncodesEveryDelimiter) {
    EXPECT_EQ(CachedImageProvider::imageSource("http://h/a b?c=d&e#f"),
              "image://voqacache/http%3A%2F%2Fh%2Fa%20b%3Fc%3Dd%26e%23f");
}

} // namespace
