// Frame times of a guided workout: the whole module on the in-process sandbox backend plays its
// "Core Reset" session (three exercises, one of them done twice) through the phase, coming-up and
// exercise screens to the completion screen, with the videos playing and the count-downs running.
//
//     export QT_QPA_PLATFORM=xcb
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/session/voqa-session-frames-bench [OPTIONS]
//
// Swap throttling is off and every frame asks for the next, so a frame time is the time from one frame
// on screen to the next: the work of that frame and whatever held the UI thread in between. Each round
// measures a bare window of the same size (a rectangle and a text that changes every second) and plays
// the session, the one or the other first in turns, so both see the machine as it is at the time; frames
// are counted from a screen's (or the bare window's) start to the next. The report gives, per screen, the
// medians over the rounds of p50 and p99, and the medians of their ratios to the same round's bare window.
//
//     --rounds N        rounds of bare window and session, which goes first taking turns (3 by default)
//     --exercise-ms N   how long each exercise plays before next is tapped (8000 by default); the phase
//                       and coming-up screens run their count-downs to the end
//     --video-720p      every exercise video is a 1280x720, 30 fps clip, made with ffmpeg on the first
//                       run in the folder of this program (the built-in clips are 320x240)
//     --list-late       prints every frame over 33 ms with the time since its screen appeared

#include "frame_stats.h"
#include "item_driving.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_backend.h"
#include "voqa_components/features/workout/session/session_exercises_page.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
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
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace voqa;
using voqa::bench::click;
using voqa::bench::findVisible;
using voqa::bench::loadAverage;

constexpr double kLateMs = 33.0;
constexpr std::int64_t kSessionTemplate = 47;
constexpr int kBareWindowMs = 6000;
const QString kBare = QStringLiteral("bare window");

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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return voqa::bench::percentile(values, 0.5);
}

struct Frame {
    qint64 swappedNs;
    double intervalMs; // since the frame before
};

// One screen as shown: from its start to the next screen.
struct Segment {
    qint64 startNs;
    QString screen;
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

// Frame times, by screen name, of what one window showed: each frame belongs to the segment in which it
// was swapped.
std::map<QString, std::vector<double>> framesBySegment(const std::vector<Frame> &frames,
                                                       const std::vector<Segment> &segments, qint64 endNs,
                                                       bool listLate) {
    std::map<QString, std::vector<double>> out;
    std::map<QString, int> shown;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const qint64 from = segments[s].startNs;
        const qint64 to = s + 1 < segments.size() ? segments[s + 1].startNs : endNs;
        std::vector<double> &times = out[segments[s].screen];
        const int nth = ++shown[segments[s].screen];
        for (const Frame &f : frames) {
            if (f.swappedNs < from || f.swappedNs >= to)
                continue;
            times.push_back(f.intervalMs);
            if (listLate && f.intervalMs > kLateMs)
                std::printf("late frame: %s #%d at %.0f ms, %.1f ms\n", qPrintable(segments[s].screen), nth,
                            double(f.swappedNs - from) / 1e6, f.intervalMs);
        }
    }
    for (auto &[screen, times] : out)
        std::sort(times.begin(), times.end());
    return out;
}

// A bare window of the session's size showing a rectangle and a text that changes every second, drawn
// and counted as the session's screens are: what any frame costs on this machine just now.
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
    const std::vector<Segment> segments{{clock.nsecsElapsed(), kBare}};
    window->show();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 end = clock.nsecsElapsed();
    window.reset();
    root.reset();
    return framesBySegment(log.frames(), segments, end, false)[kBare];
}

// Plays the session once on a module run of its own, over a sandbox backend serving `mediaDir` (the
// built-in media when empty). Frame times by screen, or nothing when the session did not reach its end.
std::optional<std::map<QString, std::vector<double>>> playSession(const QString &mediaDir, int exerciseMs,
                                                                  bool listLate) {
    sandbox::SandboxBackend backend({}, {}, mediaDir);
    if (backend.listen(0) == 0) {
        std::fprintf(stderr, "the sandbox backend could not listen\n");
        return std::nullopt;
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
        return std::nullopt;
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
    QEventLoop loop;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, &loop, [&] {
        navigation::Navigator *navigator = run->navigator();
        const QString route = navigator ? navigator->currentName() : QString();
        QQuickItem *root = window->contentItem();
        QQuickItem *stack = findVisible(root, "navigatorView");
        const bool moving = stack && stack->property("busy").toBool();
        if (clock.elapsed() > 240'000) {
            std::fprintf(stderr, "gave up on route %s\n", qPrintable(route));
            failed = true;
            loop.quit();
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
            QObject::connect(model, &workout::SessionPageModel::screenChanged, &loop, [&, model] {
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
            loop.quit();
    });
    driver.start();
    loop.exec();
    driver.stop();
    const qint64 end = clock.nsecsElapsed();
    run.reset();

    // Frames before the session's first screen (the pages on the way) are left out.
    auto byScreen = framesBySegment(log.frames(), segments, end, listLate);
    const bool played = byScreen.count("phase") && byScreen.count("coming up") &&
                        byScreen.count("exercise") && byScreen.count("completion");
    if (failed || !played)
        return std::nullopt;
    return byScreen;
}

bool runFfmpeg(const QStringList &args) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + args);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// The built-in media with every video replaced by a 1280x720 clip of 10 s at 30 fps (a moving test
// picture with a tone), made once in the folder of this program.
QString mediaWith720pVideos() {
    const QString dir = QCoreApplication::applicationDirPath() + "/media-720p";
    const QString clip = dir + "/.clip-720p.mp4";
    if (QFile::exists(clip))
        return dir;
    QDir().mkpath(dir);
    const QString made = dir + "/.making.mp4";
    if (!runFfmpeg({"-f",        "lavfi",      "-i",       "testsrc2=size=1280x720:rate=30:duration=10",
                    "-f",        "lavfi",      "-i",       "sine=frequency=440:sample_rate=44100:duration=10",
                    "-c:v",      "libx264",    "-preset",  "veryfast",
                    "-crf",      "23",         "-pix_fmt", "yuv420p",
                    "-c:a",      "aac",        "-b:a",     "64k",
                    "-movflags", "+faststart", made})) {
        std::fprintf(stderr, "ffmpeg could not make the 720p clip\n");
        return {};
    }
    QDirIterator files(sandbox::SandboxBackend::builtInMediaDir(), QDir::Files);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = dir + "/" + files.fileName();
        QFile::remove(to);
        if (!QFile::copy(from.endsWith(".mp4") ? made : from, to)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(to));
            return {};
        }
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QFile::rename(made, clip);
    return dir;
}

struct Row {
    std::vector<double> p50, p99, max, ratio50, ratio99;
    std::size_t frames = 0;
};

} // namespace

int main(int argc, char **argv) {
    voqa::bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int exerciseMs = 8000;
    int rounds = 3;
    const QStringList args = app.arguments();
    const bool listLate = args.contains("--list-late");
    if (const qsizetype at = args.indexOf("--exercise-ms"); at >= 0 && at + 1 < args.size())
        exerciseMs = std::max(1000, args[at + 1].toInt());
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    QString mediaDir;
    if (args.contains("--video-720p")) {
        mediaDir = mediaWith720pVideos();
        if (mediaDir.isEmpty())
            return 1;
    }

    const QString loadBefore = loadAverage();
    std::map<QString, Row> rows;
    for (int round = 1; round <= rounds; ++round) {
        // The bare window goes first in odd rounds, the session in even ones.
        std::vector<double> bare;
        std::optional<std::map<QString, std::vector<double>>> session;
        if (round % 2)
            bare = bareWindowFrames(kBareWindowMs);
        session = playSession(mediaDir, exerciseMs, listLate);
        if (round % 2 == 0)
            bare = bareWindowFrames(kBareWindowMs);
        const double bare50 = voqa::bench::percentile(bare, 0.5);
        const double bare99 = voqa::bench::percentile(bare, 0.99);
        if (!session) {
            std::fprintf(stderr, "round %d: the session was not played to its end\n", round);
            return 1;
        }
        std::printf("round %d (load %s): bare window p50 %.2f p99 %.2f ms", round, qPrintable(loadAverage()),
                    bare50, bare99);
        auto add = [&](const QString &screen, const std::vector<double> &times) {
            Row &row = rows[screen];
            const double p50 = voqa::bench::percentile(times, 0.5);
            const double p99 = voqa::bench::percentile(times, 0.99);
            row.p50.push_back(p50);
            row.p99.push_back(p99);
            row.max.push_back(times.empty() ? 0.0 : times.back());
            row.ratio50.push_back(bare50 > 0 ? p50 / bare50 : 0.0);
            row.ratio99.push_back(bare99 > 0 ? p99 / bare99 : 0.0);
            row.frames += times.size();
        };
        add(kBare, bare);
        for (const auto &[screen, times] : *session) {
            add(screen, times);
            std::printf("; %s p50 %.2f p99 %.2f", qPrintable(screen), voqa::bench::percentile(times, 0.5),
                        voqa::bench::percentile(times, 0.99));
        }
        std::printf("\n");
    }

    std::printf("session frames on %s, 390x844, %s videos, %d rounds, load average %s before and %s after\n",
                qPrintable(QGuiApplication::platformName()), mediaDir.isEmpty() ? "320x240" : "1280x720",
                rounds, qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("medians over the rounds; ratios to the same round's bare window\n");
    std::printf("%-12s %7s %8s %8s %8s %9s %9s\n", "screen", "frames", "p50 ms", "p99 ms", "max ms",
                "p50 ratio", "p99 ratio");
    for (const auto &[screen, row] : rows)
        std::printf("%-12s %7zu %8.2f %8.2f %8.2f %9.2f %9.2f\n", qPrintable(screen), row.frames,
                    median(row.p50), median(row.p99), median(row.max), median(row.ratio50),
                    median(row.ratio99));
    return 0;
}
