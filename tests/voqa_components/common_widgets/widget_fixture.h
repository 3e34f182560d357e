#pragma once

#include "host_colors.h"
#include "platform/cache/cached_image_provider.h"
#include "platform/cache/file_cache.h"
#include "platform/state/container.h"
#include "qml_test_support.h"
#include "voqa_components/persistence/module_keys.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace voqa::test {

// The module's container as root (so the Theme singleton follows it), a file cache in a temporary
// directory behind the image provider, and an offscreen scene to load widgets into.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::Container::setRoot(&container);
        cache::FileCache::Options options;
        options.directory = cacheDir.path();
        fileCache = std::make_unique<cache::FileCache>(options);
        scene = std::make_unique<QmlScene>(QSize(390, 844));
        cache::CachedImageProvider::install(scene->engine, fileCache.get());
    }

    void TearDown() override {
        scene.reset();
        state::Container::setRoot(nullptr);
    }

    // Sends a "colors" map as the host would, e.g. {"hide_drop_shadow": true}.
    void setColors(const Json &colors) {
        test::sendColors(container, colors);
        scene->settle();
    }

    QQuickItem *load(const QByteArray &body) {
        return scene->load("import QtQuick\nimport Voqa.Platform\nimport Voqa.Components\n" + body);
    }
    QQuickItem *find(const QString &name) const { return scene->find(name); }

    state::Container container;
    QTemporaryDir cacheDir;
    std::unique_ptr<cache::FileCache> fileCache;
    std::unique_ptr<QmlScene> scene;
};

} // namespace voqa::test
