// The assessment list page with 10 000 assessments in 300 categories, against a plain ListView of the
// same rows, both fed through the real provider path: the backend's four answers are decoded and grouped
// by the repository, then the page's model makes the rows. Only the transport is a stand-in that answers
// from memory.
//
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/list/voqa-list-bench [--rounds N] [--step PX]
//         [--thumbnails]
//
// Each round opens the page and the plain list once each, in alternating order, on a fresh container.
// A run waits for the loading view's first frame, then releases the backend and measures:
// - load: from the first answer to the first frame that shows rows (decoding and grouping included);
// - after the data: from the last answer to that frame; of it, the part after the page's model holds its
//   rows (before, the answers are decoded and grouped off the UI thread and the rows made), and the part
//   after the scene was handed to the render thread;
// - the longest gap between two frames meanwhile (a stall of the UI thread shows here);
// - scrolling: `--step` pixels a frame (300 by default, a fast fling) for kScrollFrames frames, each
//   frame timed from its scroll step to its swap, and split where the scene is synchronized: before, the
//   UI thread's part (moving rows, their bindings and layout, handing the scene over); after, the render
//   thread's (drawing and swapping, which the software renderer does on the processor).
// A frame is credited with the rows only when its scene was synchronized after a row was on screen.
// Swap throttling is off, so a frame's time is its work.
//
// Without pictures every card shows its empty picture. With `--thumbnails` two cards in three carry one,
// served by the module's image provider from a file cache filled beforehand (every look-up a hit, as on a
// second visit), and scrolling starts once every picture on screen is shown; the plain list stays as it is.

#include "assessment_samples.h"
#include "frame_stats.h"
#include "item_driving.h"
#include "platform/cache/cached_image_provider.h"
#include "platform/cache/file_cache.h"
#include "platform/cache/file_cache_index.h"
#include "platform/state/container.h"
#include "side_by_side.h"
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/services/api_providers.h"

#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)

using voqa::bench::findVisible;

namespace {

using namespace voqa;
using bench::Json;

constexpr int kAssessments = 10000;
constexpr int kCategories = 300;
constexpr int kScrollFrames = 300;

// The picture of a series with one, or none.
std::string thumbnailOf(int id, bool thumbnails) {
    return thumbnails && id % 3 != 0 ? bench::serieJson(id)["thumbnail_url"].get<std::string>() : "";
}

// 300 categories of series, one assessment per series, so the list has 10 000 entries under 300 titles;
// every third assessment answered.
std::map<QString, std::string> answers(bool thumbnails) {
    Json assessments = Json::array();
    Json values = Json::array();
    Json categories = Json::array();
    for (int c = 0, id = 1; c < kCategories; ++c) {
        Json series = Json::array();
        const int count = kAssessments / kCategories + (c < kAssessments % kCategories ? 1 : 0);
        for (int i = 0; i < count; ++i, ++id) {
            assessments.push_back(bench::assessmentJson(id, id));
            Json serie = bench::serieJson(id);
            serie["thumbnail_url"] = thumbnailOf(id, thumbnails);
            series.push_back(std::move(serie));
            if (id % 3 == 0)
                values.push_back(bench::userValueJson(id, id));
        }
        categories.push_back(Json{{"id", c + 1},
                                  {"name", "category number " + std::to_string(c + 1)},
                                  {"order", c},
                                  {"assessment_series", series}});
    }
    return {{"/api/v1/assessments", bench::envelope(assessments)},
            {"/api/v1/assessment_values", bench::envelope(values)},
            {"/api/v1/assessments_dimensions", bench::envelope(Json{{"assessment_series", Json::array()},
                                                                    {"assessment_categories", categories}})}};
}

// A thumbnail as the CDN serves it: a JPEG with some detail, square or 4:3 by turns (a 4:3 one leaves room
// around it in the card's square box).
QByteArray thumbnailBytes(int variant) {
    QImage picture(variant % 2 ? 320 : 240, 240, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture.width(), picture.height());
    gradient.setColorAt(0, QColor::fromHsv(variant * 47 % 360, 200, 160));
    gradient.setColorAt(1, QColor::fromHsv((variant * 47 + 120) % 360, 160, 230));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    for (int x = 0; x < picture.width(); x += 9 + variant)
        painter.drawLine(x, 0, picture.width() - x, picture.height());
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 85);
    return jpeg;
}

// A file cache whose directory already holds every series' picture, each under its own address, as
// after a visit that downloaded them: the provider finds them without asking the network.
struct FilledCache {
    QTemporaryDir dir;
    std::unique_ptr<cache::FileCache> cache;

    FilledCache() {
        std::vector<QByteArray> pictures;
        for (int variant = 0; variant < 8; ++variant)
            pictures.push_back(thumbnailBytes(variant));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 validTill = now + 24 * 3600 * 1000;
        {
            cache::FileCacheIndex index(dir.path() + "/cache_index.sqlite");
            index.batch([&] {
                for (int id = 1; id <= kAssessments; ++id) {
                    const QString url = QString::fromStdString(thumbnailOf(id, true));
                    if (url.isEmpty())
                        continue;
                    const QByteArray &bytes = pictures[std::size_t(id) % pictures.size()];
                    const QString name = cache::FileCache::fileNameFor(url);
                    QFile file(dir.path() + "/" + name);
                    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                        std::exit(1);
                    }
                    index.put({url, name, bytes.size(), validTill, now});
                }
            });
        }
        cache = std::make_unique<cache::FileCache>(cache::FileCache::Options{dir.path()});
        // Opened (its sweep done on its own thread) before the rounds, as after an earlier visit.
        QCoro::waitFor(cache->storedSize());
    }
};

// Answers from memory; the first request waits for `release`. Records when the last of the four answers
// was handed over.
struct Backend {
    const std::map<QString, std::string> *texts = nullptr;
    QTimer release;
    QElapsedTimer *clock = nullptr;
    int served = 0;
    double lastAnswerMs = -1;

    Backend() { release.setSingleShot(true); }
};

QCoro::Task<http::Response> answer(Backend *backend, QUrl url) {
    if (backend->served == 0)
        co_await qCoro(&backend->release, &QTimer::timeout);
    http::Response response;
    response.statusCode = 200;
    response.text = backend->texts->at(url.path());
    if (++backend->served == 4)
        backend->lastAnswerMs = double(backend->clock->nsecsElapsed()) / 1e6;
    co_return response;
}

// Whether every card picture within the view's bounds is shown; exits when one failed, since then the
// figures would not be those of pictures.
bool picturesShown(QQuickItem *view, QQuickItem *item) {
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == QLatin1String("cardThumbnail")) {
            const QRectF inView = child->mapRectToItem(view, QRectF(0, 0, child->width(), child->height()));
            if (child->property("url").toString().isEmpty() || !inView.intersects(view->boundingRect()))
                continue;
            const int status = child->property("status").toInt();
            if (status == 3) {
                std::fprintf(stderr, "a card's picture failed to load: %s\n",
                             qPrintable(child->property("url").toString()));
                std::exit(1);
            }
            if (status != 1)
                return false;
        } else if (!picturesShown(view, child)) {
            return false;
        }
    }
    return true;
}

struct RunResult {
    double loadMs = -1;
    double afterDataMs = -1;
    double fromRowsMs = -1;
    double firstDrawMs = -1;
    double longestGapMs = 0;
    double scrollP50 = 0;
    double scrollP99 = 0;
    double uiPartP50 = 0;
    double drawPartP50 = 0;
};

const char *const kPage = "import Voqa.Components\nAssessmentsPage { width: 390; height: 844 }";
// The same rows from the same model, each a line of text.
const char *const kPlain = R"(
import QtQuick
import Voqa.Components
Item {
    width: 390; height: 844
    AssessmentsPageModel { id: pageModel }
    Text { objectName: "assessmentsLoadingList"; visible: pageModel.rows.count === 0; text: "loading" }
    ListView {
        objectName: "assessmentsList"
        anchors.fill: parent
        model: pageModel.rows
        delegate: Text {
            objectName: "assessmentCard"
            required property string title
            width: ListView.view.width
            height: 118
            text: title
        }
    }
})";

RunResult runOnce(QQmlEngine &engine, QQuickWindow &window, const char *qml, int step,
                  const std::map<QString, std::string> &texts, bool waitForPictures) {
    QElapsedTimer clock;
    Backend backend;
    backend.texts = &texts;
    backend.clock = &clock;
    auto client = std::make_shared<const api::VoqaApi>(
        "bench-key", "http://bench.invalid",
        [&backend](QUrl url, http::Headers) { return answer(&backend, std::move(url)); },
        [](QUrl, QByteArray, http::Headers) -> QCoro::Task<http::Response> { co_return http::Response{}; });
    state::Container container({apiClientProvider.overrideWithValue(client)});
    state::Container::setRoot(&container);

    QQmlComponent component(&engine);
    component.setData(qml, QUrl("qrc:/bench.qml"));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    page->setParentItem(window.contentItem());
    // Both sides show the rows of the page's model; once it holds them, what is left is making the view.
    auto *pageModel = page->findChild<AssessmentsPageModel *>();
    if (!pageModel) {
        std::fprintf(stderr, "no AssessmentsPageModel in the page\n");
        std::exit(1);
    }
    double rowsMs = -1;
    QObject::connect(pageModel, &AssessmentsPageModel::changed, page.get(), [&] {
        if (rowsMs < 0 && !pageModel->rowItems().empty())
            rowsMs = double(clock.nsecsElapsed()) / 1e6;
    });

    RunResult result;
    // Pictures: the rows are on screen and their pictures loading; Shown: a frame is being drawn with
    // every picture on screen, after which scrolling starts.
    enum class Phase { Loading, Arriving, Pictures, Shown, Scrolling, Done };
    Phase phase = Phase::Loading;
    QQuickItem *view = nullptr;
    // Set while synchronizing a frame that has rows on screen; that frame's swap is the first frame.
    std::atomic<bool> rowsInFrame = false;
    double lastSwapMs = 0;
    double stepStartedMs = 0;
    std::vector<double> frames;
    // Of each scroll frame: from its step to the end of synchronizing, and from there to its swap.
    std::vector<double> uiParts;
    std::vector<double> drawParts;
    std::atomic<double> syncedMs = -1;
    // Set on the render thread at each swap: the time since that frame's synchronizing.
    std::atomic<double> lastDrawMs = -1;
    std::atomic<double> firstDrawMs = -1;
    QEventLoop loop;

    // The scene is synchronized while the UI thread waits, so the items can be read here.
    auto sync = QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, page.get(),
        [&] {
            if (phase == Phase::Arriving && !rowsInFrame) {
                view = findVisible(page.get(), "assessmentsList");
                rowsInFrame = view && findVisible(view, "assessmentCard");
            }
        },
        Qt::DirectConnection);
    auto synced = QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, page.get(),
        [&] { syncedMs = double(clock.nsecsElapsed()) / 1e6; }, Qt::DirectConnection);
    auto drawn = QObject::connect(
        &window, &QQuickWindow::frameSwapped, page.get(),
        [&] {
            lastDrawMs = double(clock.nsecsElapsed()) / 1e6 - syncedMs;
            if (rowsInFrame && firstDrawMs < 0)
                firstDrawMs = lastDrawMs.load();
        },
        Qt::DirectConnection);
    auto swapped = QObject::connect(
        &window, &QQuickWindow::frameSwapped, page.get(),
        [&] {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            switch (phase) {
            case Phase::Loading:
                if (findVisible(page.get(), "assessmentsLoadingList")) {
                    phase = Phase::Arriving;
                    clock.restart();
                    lastSwapMs = 0;
                    backend.release.start(0);
                }
                window.requestUpdate();
                return;
            case Phase::Arriving:
                result.longestGapMs = std::max(result.longestGapMs, now - lastSwapMs);
                lastSwapMs = now;
                if (!rowsInFrame) {
                    window.requestUpdate();
                    return;
                }
                result.loadMs = now;
                result.afterDataMs = now - backend.lastAnswerMs;
                result.fromRowsMs = now - rowsMs;
                result.firstDrawMs = firstDrawMs;
                if (waitForPictures) {
                    phase = Phase::Pictures;
                    window.requestUpdate();
                    return;
                }
                phase = Phase::Scrolling;
                break;
            case Phase::Pictures:
                // Checked between frames, so the next frame is synchronized with every picture shown.
                if (picturesShown(view, view))
                    phase = Phase::Shown;
                window.requestUpdate();
                return;
            case Phase::Shown:
                phase = Phase::Scrolling;
                break;
            case Phase::Scrolling:
                frames.push_back(now - stepStartedMs);
                // The next frame waits for the next step, so both times are this frame's.
                uiParts.push_back(syncedMs - stepStartedMs);
                drawParts.push_back(lastDrawMs);
                break;
            case Phase::Done:
                return;
            }
            const qreal end = view->property("originY").toReal() + view->property("contentHeight").toReal() -
                              view->height();
            const qreal y = view->property("contentY").toReal();
            if (int(frames.size()) >= kScrollFrames || y >= end) {
                phase = Phase::Done;
                loop.quit();
                return;
            }
            stepStartedMs = double(clock.nsecsElapsed()) / 1e6;
            view->setProperty("contentY", std::min(end, y + step));
        },
        Qt::QueuedConnection);
    clock.start();
    window.requestUpdate();
    loop.exec();
    QObject::disconnect(sync);
    QObject::disconnect(synced);
    QObject::disconnect(drawn);
    QObject::disconnect(swapped);

    page.reset();
    state::Container::setRoot(nullptr);
    std::sort(frames.begin(), frames.end());
    result.scrollP50 = bench::percentile(frames, 0.5);
    result.scrollP99 = bench::percentile(frames, 0.99);
    std::sort(uiParts.begin(), uiParts.end());
    std::sort(drawParts.begin(), drawParts.end());
    result.uiPartP50 = bench::percentile(uiParts, 0.5);
    result.drawPartP50 = bench::percentile(drawParts, 0.5);
    return result;
}

} // namespace

int main(int argc, char **argv) {
    bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int step = 300;
    int rounds = 5;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--step"); at >= 0 && at + 1 < args.size())
        step = std::max(1, args[at + 1].toInt());
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());

    const bool thumbnails = args.contains("--thumbnails");

    const std::map<QString, std::string> texts = answers(thumbnails);
    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    std::unique_ptr<FilledCache> pictures;
    if (thumbnails) {
        pictures = std::make_unique<FilledCache>();
        cache::CachedImageProvider::install(engine, pictures->cache.get());
    }
    QQuickWindow window;
    window.resize(390, 844);
    // As a QML window does for its engine: work made asynchronously runs between frames.
    engine.setIncubationController(window.incubationController());
    window.show();

    std::vector<RunResult> page;
    std::vector<RunResult> plain;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            page.push_back(runOnce(engine, window, kPage, step, texts, thumbnails));
            plain.push_back(runOnce(engine, window, kPlain, step, texts, thumbnails));
        } else {
            plain.push_back(runOnce(engine, window, kPlain, step, texts, thumbnails));
            page.push_back(runOnce(engine, window, kPage, step, texts, thumbnails));
        }
    }

    auto median = [](const std::vector<RunResult> &runs, double RunResult::*field) {
        std::vector<double> values;
        for (const RunResult &r : runs)
            values.push_back(r.*field);
        return bench::median(values);
    };
    std::printf("assessments %d in %d categories, %s, %s, %d alternating rounds (medians; the first page "
                "run loads the QML types)\n",
                kAssessments, kCategories,
                thumbnails ? "two in three cards with a cached picture" : "no pictures",
                qPrintable(QGuiApplication::platformName()), rounds);
    std::printf("%-34s %10s %12s %8s\n", "", "page", "plain list", "ratio");
    const struct {
        const char *name;
        double RunResult::*field;
    } rows[] = {{"first frame after the data, ms", &RunResult::afterDataMs},
                {"  of it after the rows are made, ms", &RunResult::fromRowsMs},
                {"  of it drawing, synchronized to swap, ms", &RunResult::firstDrawMs},
                {"first frame after the first answer, ms", &RunResult::loadMs},
                {"longest frame gap while loading, ms", &RunResult::longestGapMs},
                {"scroll p50, ms", &RunResult::scrollP50},
                {"scroll p99, ms", &RunResult::scrollP99},
                {"  p50 UI thread, to synchronized, ms", &RunResult::uiPartP50},
                {"  p50 drawing, synchronized to swap, ms", &RunResult::drawPartP50}};
    for (const auto &row : rows) {
        const double a = median(page, row.field);
        const double b = median(plain, row.field);
        std::printf("%-40s %10.2f %12.2f %8.2f\n", row.name, a, b, b > 0 ? a / b : 0.0);
    }
    std::printf("first page run (cold): first frame after the data %.2f ms\n", page.front().afterDataMs);
    return 0;
}
