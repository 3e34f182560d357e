// Pages fed hostile answers against the same pages with ordinary ones, the whole module each time.
//
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/hostile/voqa-hostile-bench [--rounds N] [--only NAME]
//
// Each run is a process of its own (peak memory is per process): the module in its window, driven like a
// user on the sandbox backend (in a process of its own too) whose fixtures hold either answer. The ordinary
// and the hostile run of every page take turns, round after round. A run prints the time from the moment the
// page that shows the data opens (its route becomes current) to the first frame that shows the data, the peak
// resident memory once the page's list was also moved to its end, and the time from the usage report
// (the user leaves right after that) to the end of the module's run, its window and scene gone; also the
// longest the UI thread went without a frame from the route on (frames are asked for without pause). Medians,
// and the hostile run's as ratios to the ordinary one; the budgets are peak memory under 2x, the first frame
// within 3 s and the exit within 1 s of the report.

#include "frame_stats.h"
#include "item_driving.h"
#include "peak_memory.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_backend.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace voqa;
using voqa::bench::findVisible;
using Json = nlohmann::ordered_json;

constexpr int kMany = 10000;
constexpr double kFrameBudgetMs = 3000;
constexpr double kExitBudgetMs = 1000;
constexpr double kMemoryBudget = 2;
// A run that takes longer has failed: the page never drew, or the module never left.
constexpr int kRunLimitMs = 120000;
// The assessment the assessment page and the relief flow's first node show.
constexpr int kAssessmentId = 110;
// The template the "minis" page offers first.
constexpr int kTemplateId = 41;
// Words over `bytes` bytes.
std::string longText(std::size_t bytes) {
    const std::string words = "Keep your back long and breathe out as you lower, then hold. ";
    std::string out;
    out.reserve(bytes + words.size());
    while (out.size() < bytes)
        out += words;
    return out;
}

// One page and what makes its answer hostile. The user taps `taps` in turn (each once it shows), then
// waits on `route` for `dataItem`; `list` is the page's scrolling list.
struct Page {
    const char *name;
    Json config;
    std::vector<const char *> taps;
    const char *route;
    const char *dataItem;
    const char *list;
    // Changes the sandbox's fixtures (file name to JSON) for the hostile run.
    std::function<void(std::map<std::string, Json> &)> hostile;
    // Changes them for both runs (the page's kind of question, say).
    std::function<void(std::map<std::string, Json> &)> both = [](auto &) {};
};

Json &assessment(std::map<std::string, Json> &fixtures) {
    for (Json &a : fixtures["assessments.json"])
        if (a["id"] == kAssessmentId)
            return a;
    throw std::runtime_error("no assessment " + std::to_string(kAssessmentId) + " in the fixtures");
}

Json &workoutTemplate(std::map<std::string, Json> &fixtures) {
    for (Json &t : fixtures["workout_templates.json"])
        if (t["id"] == kTemplateId)
            return t;
    throw std::runtime_error("no template " + std::to_string(kTemplateId) + " in the fixtures");
}

auto questionOf(const char *type) {
    return [type](std::map<std::string, Json> &f) { assessment(f)["assessment_type"] = type; };
}

// A megabyte of answer: 10 000 options of about a hundred bytes.
void manyOptions(std::map<std::string, Json> &f) {
    Json &a = assessment(f);
    Json options = Json::array();
    for (int n = 1; n <= kMany; ++n)
        options.push_back(
            Json{{"id", 100000 + n},
                 {"description", "Option " + std::to_string(n) + " of a very long list of answers"},
                 {"assessment_id", kAssessmentId},
                 {"value", std::to_string(n)},
                 {"assessment_value_image", ""}});
    a["available_assessment_values"] = std::move(options);
}

// The template's first exercise slot, `count` times over in one block, or in a block each.
void manySlots(std::map<std::string, Json> &f, bool blockEach) {
    Json &t = workoutTemplate(f);
    const Json slot = t["blocks"][0]["exercises"][0];
    Json blocks = Json::array();
    for (int n = 1; n <= kMany; ++n) {
        if (blockEach || n == 1)
            blocks.push_back(Json{{"block_name", "Block " + std::to_string(n)},
                                  {"block_description", "One of many."},
                                  {"number_of_repetitions", 1},
                                  {"exercises", Json::array()}});
        blocks.back()["exercises"].push_back(slot);
    }
    t["blocks"] = std::move(blocks);
}

const Json kAssessmentConfig = {
    {"startingPage", "assessment"}, {"assessmentId", kAssessmentId}, {"userId", "bench"}};
const Json kMinisConfig = {{"startingPage", "minis"}, {"userId", "bench"}};

const std::vector<Page> &pages() {
    static const std::vector<Page> all = {
        {"multiple choice",
         kAssessmentConfig,
         {},
         "assessment",
         "choice0",
         "choiceGrid",
         manyOptions,
         questionOf("Multiple Choice")},
        {"drop-down",
         kAssessmentConfig,
         {},
         "assessment",
         "panel0",
         "questionScroll",
         manyOptions,
         questionOf("Drop-down")},
        {"relief, multiple choice",
         {{"startingPage", "relief"}, {"reliefId", 1}, {"userId", "bench"}},
         {"getStartedButton"},
         "relief-flow",
         "choice0",
         "choiceGrid",
         manyOptions,
         questionOf("Multiple Choice")},
        {"overview, exercises",
         kMinisConfig,
         {"workoutItemCard"},
         "buildr-session-overview",
         "exerciseRow",
         "overviewScroll",
         [](auto &f) { manySlots(f, false); }},
        {"overview, blocks",
         kMinisConfig,
         {"workoutItemCard"},
         "buildr-session-overview",
         "exerciseRow",
         "overviewScroll",
         [](auto &f) { manySlots(f, true); }},
        {"overview, long texts",
         kMinisConfig,
         {"workoutItemCard"},
         "buildr-session-overview",
         "overviewName",
         "overviewScroll",
         [](auto &f) {
             // Both travel in the template list too, whose answer the client takes up to 16 MB.
             workoutTemplate(f)["name"] = longText(8 * 1024 * 1024);
             workoutTemplate(f)["description"] = longText(7 * 1024 * 1024);
         }},
        {"session, blocks",
         kMinisConfig,
         {"workoutItemCard", "getStartedButton"},
         "workout-session-screen",
         "phaseScreen",
         "",
         [](auto &f) { manySlots(f, true); }},
    };
    return all;
}

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The sandbox's fixtures, changed for this run, in `dir`.
bool writeFixtures(const Page &page, bool hostile, const QString &dir) {
    std::map<std::string, Json> fixtures;
    const QDir builtIn(sandbox::SandboxBackend::builtInFixturesDir());
    for (const QString &file : builtIn.entryList({"*.json"}, QDir::Files)) {
        QFile in(builtIn.filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        fixtures[file.toStdString()] = Json::parse(in.readAll().toStdString());
    }
    page.both(fixtures);
    if (hostile)
        page.hostile(fixtures);
    for (const auto &[file, json] : fixtures) {
        QFile out(QDir(dir).filePath(QString::fromStdString(file)));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(QByteArray::fromStdString(json.dump()));
    }
    return true;
}

// One run: prints "<first frame ms> <peak RSS kB> <ms from the report to the module's end> <longest gap
// between frames from the route to the list's end, ms>".
int runPage(int argc, char **argv, const Page &page, bool hostile) {
    voqa::bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");

    QTemporaryDir dir;
    if (!dir.isValid() || !writeFixtures(page, hostile, dir.path())) {
        std::fprintf(stderr, "cannot write the fixtures\n");
        return 1;
    }
    // A process of its own, so that what it holds to serve the answers is not counted as the module's.
    QProcess backend;
    backend.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend.start(QStringLiteral(VOQA_SANDBOX_PROGRAM), {"--port", "0", "--fixtures", dir.path()});
    const QByteArray serving = "voqa-sandbox-backend: serving ";
    QByteArray announced;
    while (!announced.endsWith('\n') && backend.waitForReadyRead(30000))
        announced += backend.readAllStandardOutput();
    if (!announced.startsWith(serving)) {
        std::fprintf(stderr, "the sandbox backend did not start\n");
        return 1;
    }
    const std::string baseUrl = announced.mid(serving.size()).trimmed().toStdString();

    channel::InProcessMessengerPair pair;
    system::SystemNavigator closer;
    closer.setPopHandler([] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });
    long long reportNs = -1;
    channel::MethodChannel host(kHostChannelName, pair.host());
    host.setMethodCallHandler([&](channel::MethodCall call) -> QCoro::Task<channel::EncodableValue> {
        if (call.method == "receiveResult")
            reportNs = steadyNs();
        co_return channel::EncodableValue();
    });

    auto run = runModule(pair.module(), closer);
    QQuickWindow *window = run ? run->window() : nullptr;
    if (!window || !run->navigator()) {
        std::fprintf(stderr, "the module's window could not be created\n");
        return 1;
    }
    window->resize(390, 844);

    QElapsedTimer clock;
    bool routeShown = false;
    QObject::connect(run->navigator(), &navigation::Navigator::routeChanged, &app,
                     [&](navigation::Navigator::RouteChange, const QString &) {
                         if (!routeShown && run->navigator()->currentName() == page.route) {
                             routeShown = true;
                             clock.start();
                         }
                     });

    Json config = page.config;
    config["apiBaseUrl"] = baseUrl;
    config["apiKey"] = sandbox::SandboxBackend::defaultApiKey().toStdString();
    host.invokeMethod("getResult", channel::EncodableValue(config.dump()));

    double firstFrameMs = -1;
    // The longest the UI thread left the window without a frame, from the route on: frames are asked for
    // without pause, so a gap is the thread's own work.
    double longestGapMs = 0;
    double lastFrameMs = 0;
    std::size_t tapped = 0;
    enum class Phase { Opening, AtEnd, Leaving } phase = Phase::Opening;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        QQuickItem *root = window->contentItem();
        if (routeShown) {
            const double nowMs = double(clock.nsecsElapsed()) / 1e6;
            longestGapMs = std::max(longestGapMs, nowMs - lastFrameMs);
            lastFrameMs = nowMs;
        }
        switch (phase) {
        case Phase::Opening:
            if (tapped < page.taps.size()) {
                // Once the transition that brought it has ended, so the tap reaches the page.
                const QQuickItem *stack = findVisible(root, "navigatorView");
                if (QQuickItem *target = findVisible(root, page.taps[tapped]);
                    target && !(stack && stack->property("busy").toBool())) {
                    ++tapped;
                    const QPointF centre =
                        target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
                    QTimer::singleShot(0, &app, [window, centre] {
                        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
                    });
                }
            } else if (routeShown && findVisible(root, page.dataItem)) {
                firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
                if (QQuickItem *list = *page.list ? findVisible(root, page.list) : nullptr)
                    QMetaObject::invokeMethod(list, "positionViewAtEnd");
                phase = Phase::AtEnd;
            }
            break;
        case Phase::AtEnd:
            phase = Phase::Leaving;
            QTimer::singleShot(0, &app, [&] { exitSDK(run->container()); });
            return;
        case Phase::Leaving:
            return;
        }
        window->requestUpdate();
    });
    QTimer::singleShot(kRunLimitMs, &app, [&] {
        std::fprintf(stderr, "stopped on the route %s after %zu of %zu taps\n",
                     qPrintable(run->navigator()->currentName()), tapped, page.taps.size());
        QCoreApplication::exit(1);
    });
    window->requestUpdate();
    const int code = app.exec();
    run.reset();
    const long long goneNs = steadyNs();
    backend.kill();
    backend.waitForFinished();
    std::printf("%.1f %ld %.1f %.1f\n", firstFrameMs, voqa::bench::peakRssKb(),
                double(goneNs - reportNs) / 1e6, longestGapMs);
    std::fflush(stdout);
    return code != 0 || firstFrameMs < 0 || reportNs < 0 ? 1 : 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    std::vector<double> frameMs, rssMb, exitMs, gapMs;
};

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i + 2 < argc; ++i)
        if (std::string(argv[i]) == "--page")
            return runPage(argc, argv, pages().at(std::size_t(std::stoi(argv[i + 1]))),
                           std::string(argv[i + 2]) == "hostile");

    QCoreApplication app(argc, argv);
    int rounds = 3;
    QString only;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    if (const qsizetype at = args.indexOf("--only"); at >= 0 && at + 1 < args.size())
        only = args[at + 1];

    std::map<std::pair<std::size_t, bool>, Figures> figures;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t p = 0; p < pages().size(); ++p) {
            if (!only.isEmpty() && pages()[p].name != only)
                continue;
            for (const bool hostile : {false, true}) {
                const char *kind = hostile ? "hostile" : "ordinary";
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(app.applicationFilePath(), {"--page", QString::number(p), kind});
                const bool ended = child.waitForFinished(kRunLimitMs + 30000);
                const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
                if (!ended || child.exitCode() != 0 || out.size() != 4) {
                    if (!ended)
                        child.kill();
                    std::printf("round %d, %s, %s: failed (%s)\n", round + 1, pages()[p].name, kind,
                                ended ? "no data drawn or no report" : "still running");
                    std::fflush(stdout);
                    continue;
                }
                Figures &f = figures[{p, hostile}];
                f.frameMs.push_back(out[0].toDouble());
                f.rssMb.push_back(out[1].toDouble() / 1024);
                f.exitMs.push_back(out[2].toDouble());
                f.gapMs.push_back(out[3].toDouble());
                std::printf(
                    "round %d, %s, %s: first frame %.1f ms, longest frame gap %.1f ms, peak RSS %.1f MB, "
                    "exit %.1f ms after the report\n",
                    round + 1, pages()[p].name, kind, f.frameMs.back(), f.gapMs.back(), f.rssMb.back(),
                    f.exitMs.back());
                std::fflush(stdout);
            }
        }
    }

    std::printf(
        "\nmedians of %d rounds, %s; budgets: peak memory < %.0fx, first frame <= %.0f ms, exit <= %.0f "
        "ms\n",
        rounds, qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "default platform")), kMemoryBudget,
        kFrameBudgetMs, kExitBudgetMs);
    for (std::size_t p = 0; p < pages().size(); ++p) {
        const auto ordinary = figures.find({p, false});
        const auto hostile = figures.find({p, true});
        if (ordinary == figures.end() || hostile == figures.end())
            continue;
        const Figures &o = ordinary->second;
        const Figures &h = hostile->second;
        std::printf(
            "%-24s first frame %7.1f ms (ordinary %6.1f, %.2fx); longest frame gap %6.1f ms (ordinary "
            "%6.1f); peak RSS %6.1f MB (ordinary %6.1f, %.2fx); exit %6.1f ms (ordinary %6.1f)\n",
            pages()[p].name, median(h.frameMs), median(o.frameMs), median(h.frameMs) / median(o.frameMs),
            median(h.gapMs), median(o.gapMs), median(h.rssMb), median(o.rssMb),
            median(h.rssMb) / median(o.rssMb), median(h.exitMs), median(o.exitMs));
    }
    return 0;
}
