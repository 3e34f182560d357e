// Frame times of a guided workout: the whole module on the in-process sandbox backend plays its
// "Core Reset" session (three exercises, one of them done twice) through the phase, coming-up and
// exercise screens to the completion screen, with the videos playing and the count-downs running.
//
//     export QT_QPA_PLATFORM=xcb
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/session/voqa-session-frames-bench [--exercise-ms N]
//
// Swap throttling is off and every frame asks for the next, so a frame time is the time from one frame
// on screen to the next: the work of that frame and whatever held the UI thread in between. Frames are
// counted per screen shown; "late" frames are those over 33 ms after the first second of their screen.
// Each exercise plays for --exercise-ms (8000 by default) before next is tapped; the phase and
// coming-up screens run their count-downs to the end.

#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_backend.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTest>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace voqa;

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kLateMs = 33.0;
constexpr qint64 kSettleNs = 1'000'000'000; // the first second of a screen
constexpr std::int64_t kSessionTemplate = 47;

QQuickItem *findVisible(QQuickItem *item, const QString &name) {
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *hit = findVisible(child, name))
            return hit;
    }
    return nullptr;
}

void click(QQuickItem *item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
}

double percentile(const std::vector<double> &sorted, double p) {
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size() - 1) + 0.5))];
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

struct Frame {
    qint64 swappedNs;
    double intervalMs; // since the frame before
};

// One screen as shown: from its first frame to the next screen.
struct Segment {
    qint64 startNs;
    QString screen;
};

struct Stats {
    std::vector<double> all;
    double settledMax = 0; // after the first second of each screen
    int late = 0;
    int screens = 0;
};

} // namespace

int main(int argc, char **argv) {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int exerciseMs = 8000;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--exercise-ms"); at >= 0 && at + 1 < args.size())
        exerciseMs = std::max(1000, args[at + 1].toInt());
    const QString loadBefore = loadAverage();

    sandbox::SandboxBackend backend;
    if (backend.listen(0) == 0) {
        std::fprintf(stderr, "the sandbox backend could not listen\n");
        return 1;
    }
    channel::InProcessMessengerPair pair;
    system::SystemNavigator closer;
    channel::MethodChannel host(kHostChannelName, pair.host());
    host.setMethodCallHandler([](channel::MethodCall) -> QCoro::Task<channel::EncodableValue> {
        co_return channel::EncodableValue();
    });
    auto run = runModule(pair.module(), closer);
    QQuickWindow *window = run->window();
    if (!window) {
        std::fprintf(stderr, "no module window\n");
        return 1;
    }
    window->resize(390, 844);
    nlohmann::ordered_json config{{"startingPage", "minis"},
                                  {"userId", "bench"},
                                  {"apiBaseUrl", backend.baseUrlText().toStdString()},
                                  {"apiKey", sandbox::SandboxBackend::defaultApiKey().toStdString()}};
    host.invokeMethod("getResult", channel::EncodableValue(config.dump()));

    QElapsedTimer clock;
    clock.start();
    std::mutex lock;
    std::vector<Frame> frames;
    qint64 lastSwapNs = -1;
    // Timestamps are taken on the thread that swaps (the render thread when there is one).
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            const qint64 now = clock.nsecsElapsed();
            std::lock_guard<std::mutex> guard(lock);
            if (lastSwapNs >= 0)
                frames.push_back({now, double(now - lastSwapNs) / 1e6});
            lastSwapNs = now;
        },
        Qt::DirectConnection);
    // Every frame asks for the next one.
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window] { window->requestUpdate(); });
    window->requestUpdate();

    std::vector<Segment> segments;
    QPointer<QQuickItem> page;
    QPointer<QQuickItem> shownScreen;
    bool chosen = false, started = false, tapped = false;
    bool failed = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, &app, [&] {
        navigation::Navigator *navigator = run->navigator();
        const QString route = navigator ? navigator->currentName() : QString();
        QQuickItem *root = window->contentItem();
        QQuickItem *stack = findVisible(root, "navigatorView");
        const bool moving = stack && stack->property("busy").toBool();
        if (clock.elapsed() > 240'000) {
            std::fprintf(stderr, "gave up on route %s\n", qPrintable(route));
            failed = true;
            QCoreApplication::quit();
            return;
        }
        if (!chosen && route == "minis" && !moving) {
            // As a tap on the session's tile does.
            chosen = true;
            run->container().notifier(workout::selectedWorkoutIdProvider)->setId(kSessionTemplate);
            navigator->push(workout::SessionLoadingPage::route());
            return;
        }
        if (!started && route == "buildr-session-overview" && !moving) {
            if (QQuickItem *button = findVisible(root, "getStartedButton")) {
                started = true;
                click(button);
            }
            return;
        }
        if (route != "workout-session-screen")
            return;
        if (!page)
            page = findVisible(root, "sessionExercisesPage");
        if (!page)
            return;
        auto *current = page->property("current").value<QQuickItem *>();
        if (current && current != shownScreen) {
            shownScreen = current;
            tapped = false;
            segments.push_back({clock.nsecsElapsed(), current->objectName()});
        }
        if (!shownScreen || segments.empty())
            return;
        const qint64 shownMs = (clock.nsecsElapsed() - segments.back().startNs) / 1'000'000;
        if (shownScreen->objectName() == "exerciseScreen" && !tapped && shownMs >= exerciseMs) {
            QQuickItem *controls = findVisible(shownScreen, "controls");
            if (QQuickItem *next = controls ? findVisible(controls, "nextButton") : nullptr) {
                tapped = true;
                click(next); // the screen may be gone once the click's events ran
            }
            return;
        }
        if (shownScreen->objectName() == "completeScreen" && shownMs >= 2000)
            QCoreApplication::quit();
    });
    driver.start();
    app.exec();
    driver.stop();
    const QString loadAfter = loadAverage();

    std::vector<Frame> seen;
    {
        std::lock_guard<std::mutex> guard(lock);
        seen = frames;
    }
    // Frames before the session's first screen (the pages on the way) are left out.
    std::map<QString, Stats> byScreen;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const qint64 from = segments[s].startNs;
        const qint64 to = s + 1 < segments.size() ? segments[s + 1].startNs : clock.nsecsElapsed();
        Stats &stats = byScreen[segments[s].screen];
        ++stats.screens;
        for (const Frame &f : seen) {
            if (f.swappedNs < from || f.swappedNs >= to)
                continue;
            stats.all.push_back(f.intervalMs);
            if (f.swappedNs - from >= kSettleNs) {
                stats.settledMax = std::max(stats.settledMax, f.intervalMs);
                stats.late += f.intervalMs > kLateMs ? 1 : 0;
            }
        }
    }

    run.reset();
    std::printf("session frames on %s, 390x844, load average %s before and %s after\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(loadBefore), qPrintable(loadAfter));
    std::printf("%-15s %7s %6s %8s %8s %8s %9s %13s %5s\n", "screen", "shown", "frames", "p50 ms", "p99 ms",
                "max ms", "> 16.7ms", "max after 1s", "late");
    for (auto &[screen, stats] : byScreen) {
        std::sort(stats.all.begin(), stats.all.end());
        const auto over =
            std::count_if(stats.all.begin(), stats.all.end(), [](double ms) { return ms > kBudgetMs; });
        std::printf("%-15s %7d %6zu %8.2f %8.2f %8.2f %8.1f%% %13.2f %5d\n", qPrintable(screen),
                    stats.screens, stats.all.size(), percentile(stats.all, 0.5), percentile(stats.all, 0.99),
                    stats.all.empty() ? 0.0 : stats.all.back(),
                    stats.all.empty() ? 0.0 : 100.0 * double(over) / double(stats.all.size()),
                    stats.settledMax, stats.late);
    }
    const bool played = byScreen.count("phaseScreen") && byScreen.count("comingUpScreen") &&
                        byScreen.count("exerciseScreen") && byScreen.count("completeScreen");
    if (failed || !played) {
        std::fprintf(stderr, "the session was not played to its end\n");
        return 1;
    }
    return 0;
}
