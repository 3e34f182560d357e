// Memory that a host keeps after opening and closing the module: one process opens the module on the
// in-process sandbox backend, walks from the directory into the assessments list, leaves, and destroys
// the run, again and again. Another process opens a bare Qt Quick Controls window the same way (a
// StackView that pushes a list page) and closes it. The two take turns run by run, the order swapped every
// round, and each reports its resident set after every run; the slope over the runs after the first five
// is what one more run costs a host.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//         build/bench/module_runs/voqa-module-runs-bench [--runs N]

#include "module_driving.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include <cstdio>
#include <string>

namespace {

using namespace voqa;
using namespace voqa::bench;

constexpr int kWarmUp = 5;
constexpr double kGoalMbPerRun = 0.2;

// Deferred deletions and the turns that follow a closed window, so what a run let go is gone.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(50);
    }
}

bool moduleRun(const sandbox::SandboxThread &backend) {
    ModuleHost host(backend, {{"userId", "bench"}});
    auto failed = [](const char *step) {
        std::fprintf(stderr, "the module run stopped at: %s\n", step);
        return false;
    };
    if (!host.window() || !host.waitForRoutes({"directory"}))
        return failed("the directory");
    QQuickItem *card = host.waitFor("assessmentsCard");
    if (!card)
        return failed("the assessments card");
    click(card);
    if (!host.waitForRoutes({"directory", "assessments"}))
        return failed(qPrintable("the assessments page: " + host.run().navigator()->names().join(',')));
    if (!host.waitFor("assessmentCard"))
        return failed("the assessments list");
    exitSDK(host.run().container());
    return QTest::qWaitFor([&] { return host.closed(); }, 10'000) || failed("leaving");
}

bool bareRun() {
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { width: 390; height: 844; visible: true\n"
                    "  StackView { id: stack; objectName: \"stack\"; anchors.fill: parent\n"
                    "    initialItem: Page { Label { anchors.centerIn: parent; text: \"directory\" } } }\n"
                    "  Component { id: listPage\n"
                    "    Page { ListView { objectName: \"rows\"; anchors.fill: parent; model: 40\n"
                    "      delegate: ItemDelegate { required property int index; width: 390;\n"
                    "                               text: \"assessment \" + index } } } }\n"
                    "  function open() { stack.push(listPage) } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    QMetaObject::invokeMethod(window, "open");
    QQuickItem *stack = findVisible(window->contentItem(), "stack");
    return stack && QTest::qWaitFor([&] {
               return findVisible(window->contentItem(), "rows") && !stack->property("busy").toBool();
           });
}

// A child process that runs one kind of window each time it reads a line, and answers with its resident
// set after the run.
int child(int argc, char **argv, bool module) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    // The backend on a thread of its own, as voqa-host runs it.
    std::unique_ptr<sandbox::SandboxThread> backend;
    if (module && (backend = std::make_unique<sandbox::SandboxThread>())->baseUrlText().isEmpty()) {
        std::fprintf(stderr, "the sandbox backend could not listen\n");
        return 1;
    }
    std::printf("%.3f\n", residentMb());
    std::fflush(stdout);
    char line[16];
    while (std::fgets(line, sizeof line, stdin)) {
        if (!(module ? moduleRun(*backend) : bareRun()))
            return 1;
        settle();
        std::printf("%.3f\n", residentMb());
        std::fflush(stdout);
    }
    return 0;
}

// The resident set of a child after each of its runs (its start first); none once it failed.
class Child {
public:
    Child(const char *kind) : name(kind) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {"--child", kind});
        readRss();
    }
    ~Child() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10'000);
    }
    bool run() {
        m_process.write("run\n");
        return readRss();
    }
    const char *name;
    std::vector<double> rss;

private:
    bool readRss() {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(120'000))
                return false;
        rss.push_back(m_process.readLine().trimmed().toDouble());
        return true;
    }
    QProcess m_process;
};

} // namespace

int main(int argc, char **argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--child")
            return child(argc, argv, std::string(argv[i + 1]) == "module");

    QCoreApplication app(argc, argv);
    int runs = 50;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--runs"); at >= 0 && at + 1 < args.size())
        runs = std::max(kWarmUp + 2, args[at + 1].toInt());
    const QString loadBefore = loadAverage();

    Child module("module"), bare("bare");
    Child *children[] = {&module, &bare};
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            Child &c = *children[round % 2 ? 1 - k : k];
            if (!c.run()) {
                std::fprintf(stderr, "run %d of the %s window did not get through\n", round + 1, c.name);
                return 1;
            }
        }
    }

    std::printf("open, walk, close: %d runs in each of two processes, alternating, on %s; load average %s "
                "before and %s after\n",
                runs, qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "the default platform")),
                qPrintable(loadBefore), qPrintable(loadAverage()));
    double slopes[2];
    for (int k = 0; k < 2; ++k) {
        const Child &c = *children[k];
        const std::vector<double> measured(c.rss.begin() + kWarmUp + 1, c.rss.end());
        slopes[k] = slope(measured);
        std::printf(
            "  %-6s resident set %6.1f MB at start, %6.1f after 1 run, %6.1f after %d, %6.1f after %d; "
            "slope after the first %d: %6.3f MB per run\n",
            c.name, c.rss.front(), c.rss[1], c.rss[kWarmUp], kWarmUp, c.rss.back(), runs, kWarmUp, slopes[k]);
    }
    std::printf("module slope %.3f MB per run (goal <= %.1f), bare window %.3f MB per run: %s\n", slopes[0],
                kGoalMbPerRun, slopes[1], slopes[0] <= kGoalMbPerRun ? "within the goal" : "OVER the goal");
    return 0;
}
