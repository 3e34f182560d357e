// The longest the UI thread goes without turning while the cache fetches a large picture and the pages'
// CachedImage shows it, or while it fetches a large video, on a miss, against Qt's own asynchronous Image
// reading the same picture from disk.
#include "bench_runs.h"
#include "media_test_server.h"
#include "platform/cache/cached_image_provider.h"
#include "platform/cache/file_cache.h"
#include "platform/state/container.h"
#include "sections.h"
#include "ui_thread_watch.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace voqa::bench {

namespace {

constexpr int kGapRounds = 15;

// The CPU figures of the runs, and their longest waits that were not a frame's hand-over to the render
// thread, by measurement name.
std::map<std::string, std::vector<double>> busiest, otherWaits;
// Of the pictures' runs: the longest gap's own CPU time and its time ready without a core, the frames'
// synchronisation in all, and how long the picture took to be shown.
std::map<std::string, std::vector<double>> gapCpu, gapReady, syncHeld, loadMs;

// Incompressible pixels, so the file is as large as its picture.
QByteArray noisePng(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < size.height(); ++y)
        random->fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), image.bytesPerLine() / 4);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return png;
}

// A window with one picture item 160 by 160 that covers its box: the pages' own CachedImage (which
// reads through the cache's image provider and decodes at the box's size), or Qt's asynchronous Image
// with the same sourceSize.
struct ImageWindow {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> image;
    const char *sourceProperty;

    // The cache's pictures come from FileCache::defaultInstance() at the time of each request.
    ImageWindow(const QByteArray &qml, const char *sourceProperty) : sourceProperty(sourceProperty) {
        engine.addImportPath("qrc:/");
        cache::CachedImageProvider::install(engine);
        QQmlComponent component(&engine);
        component.setData(qml, QUrl("qrc:/bench/picture.qml"));
        image.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!image)
            qFatal("%s", qPrintable(component.errorString()));
        image->setParentItem(window.contentItem());
        // As the module's engine does with its window: asynchronous loaders make their items between frames.
        engine.setIncubationController(window.incubationController());
        window.resize(200, 200);
        window.show();
        spinUntil([&] { return window.isExposed(); });
    }
    // The longest UI-thread gap from setting source until the picture is ready and drawn; negative on
    // failure.
    double show(const QString &source, const std::string &name) {
        image->setProperty(sourceProperty, QString());
        spinUntil([] { return false; }, 50); // settle after the last run
        auto watch = std::make_unique<UiThreadWatch>();
        watch->attach(&window);
        QElapsedTimer loading;
        loading.start();
        image->setProperty(sourceProperty, source);
        const bool ready = spinUntil([&] { return image->property("status").toInt() != 2; });
        bool drawn = false;
        auto frame = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { drawn = true; });
        window.update();
        spinUntil([&] { return drawn; }, 2000);
        QObject::disconnect(frame);
        if (!ready || image->property("status").toInt() != 1)
            return -1;
        const double gap = watch->longestMs();
        busiest[name].push_back(watch->busiestMs());
        otherWaits[name].push_back(watch->longestOtherWaitMs());
        gapCpu[name].push_back(watch->longestGapCpuMs());
        gapReady[name].push_back(watch->longestGapReadyMs());
        syncHeld[name].push_back(watch->syncHeldMs());
        loadMs[name].push_back(double(loading.elapsed()));
        return gap;
    }
};

} // namespace

void benchUiThreadGaps() {
    test::MediaServerThread server;
    QTemporaryDir dir;
    const QByteArray picture = noisePng({4000, 3000});
    const QString picturePath = dir.path() + "/picture.png";
    {
        QFile file(picturePath);
        file.open(QIODevice::WriteOnly);
        file.write(picture);
    }
    QByteArray video(20 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(video.data()), video.size() / 4);
    server.put("picture.png", {picture, "image/png"});
    server.put("video.mp4", {video, "video/mp4"});

    // One cache for the whole run, as the module keeps one, already past its first download (Qt's Image
    // keeps its reader thread too); every round asks for an address it has not seen, so each is a miss.
    cache::FileCache cache(cache::FileCache::Options{dir.path() + QStringLiteral("/cache")});
    server.put("warm-up.bin", {QByteArray(1024, 'w'), "application/octet-stream"});
    QCoro::waitFor(cache.getSingleFile(server.url("warm-up.bin")));
    int run = 0;
    auto unseen = [&](const char *name) {
        return server.url(QStringLiteral("%1?round=%2").arg(name).arg(++run));
    };
    // The pages' component finds the module's container for its theme.
    state::Container container;
    state::Container::setRoot(&container);
    ImageWindow cachedImage("import Voqa.Components\nCachedImage { width: 160; height: 160; fit: \"cover\" }",
                            "url");
    ImageWindow qtImage(
        "import QtQuick\nImage { width: 160; height: 160; asynchronous: true; cache: false;"
        " fillMode: Image.PreserveAspectCrop; sourceSize.width: 160; sourceSize.height: 160 }",
        "source");
    auto pictureMiss = [&] {
        cache::FileCache::setDefaultInstance(&cache);
        const double gap = cachedImage.show(unseen("picture.png"), "picture");
        cache::FileCache::setDefaultInstance(nullptr);
        return gap;
    };
    auto videoMiss = [&] {
        const QString url = unseen("video.mp4");
        UiThreadWatch watch;
        cache.startDownload(url);
        const bool done = spinUntil([&] { return !cache.isDownloading(url); });
        const double gap = watch.longestMs();
        const double cpu = watch.busiestMs();
        if (!done || !QCoro::waitFor(cache.lookup(url)).has_value())
            return -1.0;
        busiest["video"].push_back(cpu);
        return gap;
    };
    auto qtPicture = [&] { return qtImage.show(QUrl::fromLocalFile(picturePath).toString(), "qt"); };
    // The same download and decode without a cache: a gap is the longest of a window as long as the miss's.
    auto qtNetworkPicture = [&] { return qtImage.show(unseen("picture.png"), "qt-network"); };

    std::map<std::string, int> failures;
    auto figures = alternate(
        kGapRounds,
        {{"picture", pictureMiss}, {"video", videoMiss}, {"qt", qtPicture}, {"qt-network", qtNetworkPicture}},
        &failures);
    state::Container::setRoot(nullptr);
    auto ratio = [&](double figure, const std::string &reference, const auto &table) {
        const double base = median(table.at(reference));
        return base > 0 ? figure / base : 0;
    };
    auto line = [&](const char *what, const std::string &name) {
        const double gap = median(figures[name]), cpu = median(busiest[name]);
        std::printf("  %-44s %6.1f ms (ratio %.2f)   busiest turn %5.2f ms CPU (ratio %.2f)", what, gap,
                    ratio(gap, "qt", figures), cpu, ratio(cpu, "qt", busiest));
        if (!otherWaits[name].empty())
            std::printf("   longest wait not a frame's %5.1f ms", median(otherWaits[name]));
        std::printf("\n");
        if (name == "picture")
            std::printf(
                "    against the same download through Qt's Image: gap ratio %.2f, busiest turn ratio %.2f\n",
                ratio(gap, "qt-network", figures), ratio(cpu, "qt-network", busiest));
        if (!loadMs[name].empty())
            std::printf(
                "    shown after %.0f ms; the longest gap %.1f ms working and %.1f ms ready without a core; "
                "frames' synchronisation held the UI thread %.1f ms in all\n",
                median(loadMs[name]), median(gapCpu[name]), median(gapReady[name]), median(syncHeld[name]));
    };
    std::printf("longest UI-thread gap (wall), medians of %d alternating runs, ratios to Qt's Image:\n",
                kGapRounds);
    line(qPrintable(QStringLiteral("Qt's asynchronous Image, %1 MB picture, disk")
                        .arg(double(picture.size()) / 1e6, 0, 'f', 1)),
         "qt");
    line("the same picture over HTTP, Qt's Image, no cache", "qt-network");
    line("cache miss of that picture through CachedImage, shown", "picture");
    line(qPrintable(QStringLiteral("cache miss of a %1 MB video").arg(video.size() / (1024 * 1024))),
         "video");
    for (const auto &[name, count] : failures)
        std::printf("  %s: %d runs failed\n", name.c_str(), count);
}

} // namespace voqa::bench
