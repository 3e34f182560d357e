// Renders the video widgets into a PNG for a look at them under a real window system (xvfb-run with
// QT_QPA_PLATFORM=xcb); not a test. Usage: video_player_shot OUT.png [hide-shadows]
#include "media_test_server.h"
#include "platform/cache/cached_image_provider.h"
#include "platform/cache/file_cache.h"
#include "platform/state/state.h"
#include "qml_test_support.h"
#include "voqa_components/persistence/module_keys.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: video_player_shot OUT.png [hide-shadows]\n");
        return 2;
    }
    voqa::state::Container container;
    voqa::state::Container::setRoot(&container);
    if (argc > 2) {
        voqa::ModuleKeysUpdate update;
        update.colors = std::make_shared<const voqa::Json>(voqa::Json{{"hide_drop_shadow", true}});
        container.notifier(voqa::moduleKeysManagerProvider)->updateModuleKeys(update);
    }
    QTemporaryDir dir;
    voqa::cache::FileCache cache(voqa::cache::FileCache::Options{dir.path()});
    voqa::cache::FileCache::setDefaultInstance(&cache);
    voqa::test::MediaTestServer server;
    server.putFile("clip.mp4", voqa::test::fixturePath("clip.mp4"), "video/mp4");
    const QByteArray url = server.url("clip.mp4").toUtf8();

    voqa::test::QmlScene scene(QSize(390, 1000));
    voqa::cache::CachedImageProvider::install(scene.engine, &cache);
    auto *root = scene.load(R"(import QtQuick
import Voqa.Components
Column {
    width: 390
    Row {
        CachedVideoPlayerWidget { objectName: "a"; width: 195; height: 150; url: ")" +
                            url + R"(" }
        CachedVideoPlayerWidget { objectName: "b"; width: 195; height: 150; url: ")" +
                            url + R"(" }
    }
    CachedVideoPlayerWidget { width: 390; height: 150; url: "" }
    Row {
        CachedVideoPlayer { objectName: "file"; width: 195; height: 200; url: ")" +
                            url + R"(" }
        Item { width: 195; height: 200; VideoLoading { anchors.fill: parent; anchors.margins: 10 } }
    }
    VideoPlayerControls { width: 390; isPlaying: true }
    VideoPlayerControls { width: 390; isPlaying: false }
})");
    if (!root)
        return 1;
    const bool ready = QTest::qWaitFor(
        [&] {
            return scene.find("a")->property("ready").toBool() && scene.find("b")->property("ready").toBool();
        },
        15000);
    QTest::qWait(1500); // the file player opens too, and frames arrive
    scene.grab().save(QString::fromLocal8Bit(argv[1]));
    voqa::cache::FileCache::setDefaultInstance(nullptr);
    voqa::state::Container::setRoot(nullptr);
    return ready ? 0 : 1;
}
