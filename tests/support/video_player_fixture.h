#pragma once

#include "media_test_server.h"
#include "platform/cache/cached_image_provider.h"
#include "platform/cache/file_cache.h"
#include "platform/state/state.h"
#include "qml_test_support.h"
#include "test_support.h"
#include "voqa_components/persistence/module_keys.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace voqa::test {

constexpr int kVideoWaitMs = 15000;

// The module's container as root, a file cache in a temporary directory as the shared cache, the test
// clip on a loopback server, and an offscreen scene for the widgets.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::Container::setRoot(&container);
        useCache(cacheDir.path());
        server.putFile("clip.mp4", fixturePath("clip.mp4"), "video/mp4");
        server.put("missing.mp4", {"", "text/plain", 404});
    }

    void TearDown() override {
        scene.reset();
        state::Container::setRoot(nullptr);
        cache::FileCache::setDefaultInstance(nullptr);
    }

    void useCache(const QString &directory) {
        cache::FileCache::Options options;
        options.directory = directory;
        fileCache = std::make_unique<cache::FileCache>(options);
        cache::FileCache::setDefaultInstance(fileCache.get());
    }

    // A directory that can never be created, so every look-up fails.
    void useBrokenCache() {
        const QString blocker = cacheDir.path() + "/plain-file";
        QFile file(blocker);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        useCache(blocker + "/cache");
    }

    bool waitForCached(const QString &url) {
        return QTest::qWaitFor([&] { return !fileCache->isDownloading(url); }, kVideoWaitMs) &&
               voqa::test::await(fileCache->lookup(url)).value().has_value();
    }

    void setColors(const Json &colors) {
        ModuleKeysUpdate update;
        update.colors = std::make_shared<const Json>(colors);
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
        if (scene)
            scene->settle();
    }

    QQuickItem *load(const QByteArray &body, QSize size = QSize(390, 844)) {
        scene = std::make_unique<QmlScene>(size);
        cache::CachedImageProvider::install(scene->engine, fileCache.get());
        return scene->load("import QtQuick\nimport Voqa.Platform\nimport Voqa.Components\n" + body);
    }
    QQuickItem *find(const QString &name) const { return scene->find(name); }

    state::Container container;
    QTemporaryDir cacheDir;
    std::unique_ptr<cache::FileCache> fileCache;
    MediaTestServer server;
    std::unique_ptr<QmlScene> scene;
};

} // namespace voqa::test
