// Frame times of a guided workout: the whole module on the in-process sandbox backend plays its
// "Core Reset" session (three exercises, one of them done twice) through the phase, coming-up and
// exercise screens to the completion screen, with the videos playing and the count-downs running.
//
//     export QT_QPA_PLATFORM=xcb
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/session/voqa-session-frames-bench [OPTIONS]
//
// Swap throttling is off and every frame asks for the next, so a frame time is the time from one frame
// on screen to the next: the work of that frame and whatever held the UI thread in between. Frames are
// counted per screen shown; "late" frames are those over 33 ms after the first second of their screen.
// Each exercise plays for --exercise-ms N (8000 by default) before next is tapped; the phase and
// coming-up screens run their count-downs to the end. --list-late prints every frame over 33 ms with
// the time since its screen appeared.

#include "frame_stats.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_backend.h"
#include "voqa_components/features/workout/session/session_exercises_page.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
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

QString screenName(workout::SessionPageModel::Kind kind) {
    switch (kind) {
    case workout::SessionPageModel::Phase:
        return "phase";
    case workout::SessionPageModel::ComingUp:
        return "coming up";
    case workout::SessionPageModel::Exercise:
        return "exercise";
    case workout::SessionPageModel::Complete:
        return "completion";
    case workout::SessionPageModel::Failed:
        break;
    }
    return "error";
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

// The frames a window puts on screen, drawn back to back: every frame asks for the next one. Swap times
// are taken on the thread that swaps (the render thread when there is one).
class FrameLog {
public:
    FrameLog(QQuickWindow *window, const QElapsedTimer &clock) : m_clock(clock) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { record(); }, Qt::DirectConnection);
        // Queued to the window's own thread, and dropped with it.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [window] { window->requestUpdate(); },
            Qt::QueuedConnection);
        window->requestUpdate();
    }
    std::vector<Frame> frames() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_frames;
    }

private:
    void record() {
        const qint64 now = m_clock.nsecsElapsed();
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_last >= 0)
            m_frames.push_back({now, double(now - m_last) / 1e6});
        m_last = now;
    }

    const QElapsedTimer &m_clock;
    std::mutex m_lock;
    std::vector<Frame> m_frames;
    qint64 m_last = -1;
};

// Frame times, after its first second, of a bare window of the same size showing a rectangle and a text
// that changes every second, drawn the same way: what any frame costs on this machine just now.
std::vector<double> bareWindowFrames(int ms) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Rectangle { width: 390; height: 844; color: \"#F7F5F2\"\n"
                      "  Text { id: t; anchors.centerIn: parent; font.pixelSize: 45; text: \"0:05\" }\n"
                      "  Timer { interval: 1000; running: true; repeat: true\n"
                      "          onTriggered: t.text = \"0:0\" + (Date.now() % 10) } }",
                      QUrl("qrc:/bare.qml"));
    std::unique_ptr<QObject> root(component.create());
    auto window = std::make_unique<QQuickWindow>();
    window->resize(390, 844);
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window->contentItem());
    QElapsedTimer clock;
    clock.start();
    FrameLog log(window.get(), clock);
    window->show();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    window.reset();
    root.reset();
    std::vector<double> frames;
    for (const Frame &f : log.frames())
        if (f.swappedNs >= kSettleNs)
            frames.push_back(f.intervalMs);
    std::sort(frames.begin(), frames.end());
    return frames;
}

} // namespace

int main(int argc, char **argv) {
    voqa::bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int exerciseMs = 8000;
    const QStringList args = app.arguments();
    const bool listLate = args.contains("--list-late");
    if (const qsizetype at = args.indexOf("--exercise-ms"); at >= 0 && at + 1 < args.size())
        exerciseMs = std::max(1000, args[at + 1].toInt());
    const QString loadBefore = loadAverage();
    const std::vector<double> bare = bareWindowFrames(6000);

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
    FrameLog log(window, clock);

    std::vector<Segment> segments;
    QPointer<QQuickItem> page;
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
        if (!page) {
            page = findVisible(root, "sessionExercisesPage");
            auto *model = page ? page->findChild<workout::SessionPageModel *>() : nullptr;
            if (!model)
                return;
            // A new screen starts when the state changes, before the frames that build it.
            QObject::connect(model, &workout::SessionPageModel::screenChanged, &app, [&, model] {
                segments.push_back({clock.nsecsElapsed(), screenName(model->kind())});
                tapped = false;
            });
            segments.push_back({clock.nsecsElapsed(), screenName(model->kind())});
        }
        if (segments.empty())
            return;
        const qint64 shownMs = (clock.nsecsElapsed() - segments.back().startNs) / 1'000'000;
        auto *shown = page->property("current").value<QQuickItem *>();
        if (!shown)
            return;
        if (segments.back().screen == "exercise" && !tapped && shownMs >= exerciseMs) {
            QQuickItem *controls = findVisible(shown, "controls");
            if (QQuickItem *next = controls ? findVisible(controls, "nextButton") : nullptr) {
                tapped = true;
                click(next); // the screen may be gone once the click's events ran
            }
            return;
        }
        if (segments.back().screen == "completion" && shownMs >= 2000)
            QCoreApplication::quit();
    });
    driver.start();
    app.exec();
    driver.stop();
    const QString loadAfter = loadAverage();

    const std::vector<Frame> seen = log.frames();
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
            if (listLate && f.intervalMs > kLateMs)
                std::printf("late frame: %s #%d at %.0f ms, %.1f ms\n", qPrintable(segments[s].screen),
                            stats.screens, double(f.swappedNs - from) / 1e6, f.intervalMs);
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
                    stats.screens, stats.all.size(), voqa::bench::percentile(stats.all, 0.5),
                    voqa::bench::percentile(stats.all, 0.99), stats.all.empty() ? 0.0 : stats.all.back(),
                    stats.all.empty() ? 0.0 : 100.0 * double(over) / double(stats.all.size()),
                    stats.settledMax, stats.late);
    }
    const auto over = std::count_if(bare.begin(), bare.end(), [](double ms) { return ms > kBudgetMs; });
    std::printf("%-15s %7s %6zu %8.2f %8.2f %8.2f %8.1f%%\n", "bare window", "", bare.size(),
                voqa::bench::percentile(bare, 0.5), voqa::bench::percentile(bare, 0.99),
                bare.empty() ? 0.0 : bare.back(),
                bare.empty() ? 0.0 : 100.0 * double(over) / double(bare.size()));
    const bool played = byScreen.count("phase") && byScreen.count("coming up") &&
                        byScreen.count("exercise") && byScreen.count("completion");
    if (failed || !played) {
        std::fprintf(stderr, "the session was not played to its end\n");
        return 1;
    }
    return 0;
}
