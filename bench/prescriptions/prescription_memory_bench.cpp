// Memory of the prescription player: the whole module on the in-process sandbox backend opens the first
// prescription from the list and presses next (then the preview's next arrow) again and again, each
// player playing its video and sounds for a while. The resident set is read before each next; its slope
// over the steps after the first eight (caches filled, pages compiled) is what a user walking through
// the list pays per exercise. The reference is the same loop in the same module replacing a bare page
// with another. The two loops run in one process, twice: the reference first, then (in a new process)
// the players first.
//
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/prescriptions/voqa-prescription-memory-bench
//         [--steps N] [--play-ms MS]
//
// Also prints the classes of the objects whose number grew over the measured steps, and the number of
// provider elements in the container.

#include "item_driving.h"
#include "live_objects.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_thread.h"
#include "voqa_components/common_widgets/prescription/prescription_player.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace voqa;
using namespace voqa::bench;

constexpr int kWarmUp = 8;
constexpr double kGoalMbPerStep = 0.5;

double medianStep(const std::vector<double> &samples) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < samples.size(); ++i)
        steps.push_back(samples[i] - samples[i - 1]);
    if (steps.empty())
        return 0;
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() / 2];
}

struct Loop {
    std::vector<double> rss; // before each step, the warm-up included
    std::map<QString, int> censusAfterWarmUp;
    std::map<QString, int> censusAtEnd;
    std::size_t elementsAfterWarmUp = 0;
    std::size_t elementsAtEnd = 0;
};

class Driver {
public:
    Driver(ModuleRun &run, test::LiveObjects &census, int playMs)
        : m_run(run), m_census(census), m_playMs(playMs) {}

    bool waitForRoutes(const QStringList &names) {
        QQuickItem *root = m_run.window()->contentItem();
        return QTest::qWaitFor([&] { return m_run.navigator() && m_run.navigator()->names() == names; },
                               60'000) &&
               QTest::qWaitFor(
                   [&] {
                       QQuickItem *stack = findVisible(root, "navigatorView");
                       return stack && !stack->property("busy").toBool();
                   },
                   60'000);
    }
    QQuickItem *waitFor(const QString &name) {
        QQuickItem *found = nullptr;
        QQuickItem *root = m_run.window()->contentItem();
        return QTest::qWaitFor([&] { return (found = findVisible(root, name)) != nullptr; }, 60'000)
                   ? found
                   : nullptr;
    }
    // The player on top once it is not `previous` and its count-down runs.
    PrescriptionPlayer *newPlayer(PrescriptionPlayer *previous) {
        PrescriptionPlayer *player = nullptr;
        QQuickItem *root = m_run.window()->contentItem();
        const bool started = QTest::qWaitFor(
            [&] {
                QQuickItem *content = findVisible(root, "prescriptionContent");
                player = content ? content->property("player").value<PrescriptionPlayer *>() : nullptr;
                return player && player != previous && player->playing();
            },
            60'000);
        return started ? player : nullptr;
    }
    void dwell() { QTest::qWait(m_playMs); }
    void sample(Loop &loop, int step) {
        loop.rss.push_back(residentMb());
        if (step == kWarmUp) {
            loop.censusAfterWarmUp = m_census.byClass();
            loop.elementsAfterWarmUp = m_run.container().elementCount();
        }
    }
    void finish(Loop &loop) {
        loop.rss.push_back(residentMb());
        loop.censusAtEnd = m_census.byClass();
        loop.elementsAtEnd = m_run.container().elementCount();
    }

    // A bare page replaced by another like it, as often as the player loop presses next.
    bool bareLoop(Loop &loop, int steps) {
        QQmlComponent component(&m_run.engine());
        component.setData("import QtQuick\n"
                          "Rectangle { color: \"#F7F5F2\"\n"
                          "  Text { anchors.centerIn: parent; font.pixelSize: 45; text: \"0:30\" } }",
                          QUrl("qrc:/bench/bare.qml"));
        navigation::Route bare{"bare"};
        bare.component = &component;
        m_run.navigator()->push(bare);
        if (!waitForRoutes({"prescriptions", "bare"}))
            return false;
        for (int step = 0; step < steps; ++step) {
            dwell();
            sample(loop, step);
            m_run.navigator()->pushReplacement(bare);
            if (!waitForRoutes({"prescriptions", "bare"}))
                return false;
        }
        dwell();
        finish(loop);
        m_run.navigator()->pop();
        return waitForRoutes({"prescriptions"});
    }

    bool playerLoop(Loop &loop, int steps) {
        QQuickItem *tile = waitFor("exerciseTile0");
        if (!tile)
            return false;
        click(tile);
        PrescriptionPlayer *player = newPlayer(nullptr);
        for (int step = 0; player && step < steps; ++step) {
            dwell();
            sample(loop, step);
            QQuickItem *next = waitFor("nextButton");
            if (!next)
                return false;
            click(next);
            QQuickItem *arrow = waitFor("previewNextButton");
            if (!arrow || !waitForRoutes({"prescriptions", "prescription", "prescription-preview"}))
                return false;
            click(arrow);
            if (!waitForRoutes({"prescriptions", "prescription"}))
                return false;
            player = newPlayer(player);
        }
        if (!player)
            return false;
        dwell();
        finish(loop);
        return true;
    }

private:
    ModuleRun &m_run;
    test::LiveObjects &m_census;
    int m_playMs;
};

void report(const char *name, const Loop &loop) {
    const std::vector<double> measured(loop.rss.begin() + std::min<std::size_t>(kWarmUp, loop.rss.size()),
                                       loop.rss.end());
    std::printf("%-8s rss %7.1f MB at start, %7.1f MB after warm-up, %7.1f MB at end; slope %6.3f MB/step, "
                "median step %6.3f MB; provider elements %zu -> %zu\n",
                name, loop.rss.front(), measured.empty() ? 0.0 : measured.front(), loop.rss.back(),
                slope(measured), medianStep(measured), loop.elementsAfterWarmUp, loop.elementsAtEnd);
}

void reportGrowth(const Loop &loop, int steps) {
    std::vector<std::pair<int, QString>> grown;
    for (const auto &[name, count] : loop.censusAtEnd) {
        const auto before = loop.censusAfterWarmUp.find(name);
        const int growth = count - (before == loop.censusAfterWarmUp.end() ? 0 : before->second);
        if (growth > 0)
            grown.push_back({growth, name});
    }
    std::sort(grown.rbegin(), grown.rend());
    std::printf("objects that grew over the %d measured steps:%s\n", steps - kWarmUp,
                grown.empty() ? " none" : "");
    for (std::size_t i = 0; i < grown.size() && i < 20; ++i)
        std::printf("  %+5d %s\n", grown[i].first, qPrintable(grown[i].second));
}

} // namespace

// Both loops in one process, the reference first or the players first.
int runLoops(int argc, char **argv, bool playersFirst) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int steps = 40;
    int playMs = 1500;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--steps"); at >= 0 && at + 1 < args.size())
        steps = std::max(kWarmUp + 2, args[at + 1].toInt());
    if (const qsizetype at = args.indexOf("--play-ms"); at >= 0 && at + 1 < args.size())
        playMs = std::max(100, args[at + 1].toInt());
    const QString loadBefore = loadAverage();

    test::LiveObjects census;
    // On a thread of its own, as voqa-host runs it.
    sandbox::SandboxThread backend;
    if (backend.baseUrlText().isEmpty()) {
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
    if (!run->window()) {
        std::fprintf(stderr, "no module window\n");
        return 1;
    }
    nlohmann::ordered_json config{{"startingPage", "prescriptions"},
                                  {"userId", "bench"},
                                  {"apiBaseUrl", backend.baseUrlText().toStdString()},
                                  {"apiKey", sandbox::SandboxThread::apiKey().toStdString()}};
    host.invokeMethod("getResult", channel::EncodableValue(config.dump()));

    Driver driver(*run, census, playMs);
    Loop bare, players;
    if (!driver.waitForRoutes({"prescriptions"}))
        return 1;
    auto bareLoop = [&] {
        const bool ran = driver.bareLoop(bare, steps);
        if (!ran)
            std::fprintf(stderr, "the bare page loop did not run\n");
        return ran;
    };
    auto playerLoop = [&] {
        // The player loop ends on a player: back to the list for a loop after it.
        const bool ran = driver.playerLoop(players, steps) && run->navigator()->pop() &&
                         driver.waitForRoutes({"prescriptions"});
        if (!ran)
            std::fprintf(stderr, "the player loop stopped\n");
        return ran;
    };
    if (!(playersFirst ? playerLoop() && bareLoop() : bareLoop() && playerLoop()))
        return 1;
    const QString loadAfter = loadAverage();

    std::printf("prescription player memory on %s, %s first, %d steps (%d warm-up), %d ms of play each, "
                "MALLOC_ARENA_MAX=%s, load average %s before and %s after\n",
                qPrintable(QGuiApplication::platformName()), playersFirst ? "players" : "bare page", steps,
                kWarmUp, playMs,
                qgetenv("MALLOC_ARENA_MAX").isEmpty() ? "unset" : qgetenv("MALLOC_ARENA_MAX").constData(),
                qPrintable(loadBefore), qPrintable(loadAfter));
    report("bare", bare);
    report("player", players);
    const std::vector<double> measured(players.rss.begin() + kWarmUp, players.rss.end());
    const double playerSlope = slope(measured);
    std::printf("player slope %.3f MB per next (goal <= %.1f), bare page slope %.3f MB per step: %s\n",
                playerSlope, kGoalMbPerStep,
                slope(std::vector<double>(bare.rss.begin() + kWarmUp, bare.rss.end())),
                playerSlope <= kGoalMbPerStep ? "within the goal" : "OVER the goal");
    reportGrowth(players, steps);
    run.reset();
    return 0;
}

int main(int argc, char **argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--first")
            return runLoops(argc, argv, std::string(argv[i + 1]) == "players");
    // A process for each order, the reference first and then the players first.
    QCoreApplication app(argc, argv);
    for (const char *first : {"bare", "players"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), app.arguments().mid(1) + QStringList{"--first", first});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}
