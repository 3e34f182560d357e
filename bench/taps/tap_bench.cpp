// A tap to the first frame of the page it opens, in the whole module on the sandbox backend (in-process, on
// a thread of its own, as voqa-host runs it),
// against a bare page (a rectangle and a text) pushed on, or popped from, the same navigator in the same
// window, in alternating rounds:
//   open an assessment   a card of the assessments list -> the assessment page
//   next in the player   "next" in a prescription's player -> the preview of the next one
//   an answer            the completion dialog after a confirmed answer, from the moment the answer to
//                        its POST arrived (the POST itself is left out)
//   start a workout      "get started" on a session's overview -> the session's first screen
//   back                 the back button of a prescription's player -> the list
// The first frame of a page is the first one swapped after a scene synchronisation that began once the
// navigator held the page. For each tap the report also gives the longest time the UI thread went
// without turning from the tap until the page's transition ended, and the longest wait in it (the part
// of a gap in which the thread did not run), whole and less the time it was held while the render thread
// took a frame's scene (a bare page waits for that too; a wait on media set-up is in the rest).
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/bench/taps/voqa-tap-bench
//         [--rounds N] [--only assessments|answers|prescriptions|workouts]

#include "module_driving.h"
#include "side_by_side.h"
#include "ui_thread_watch.h"
#include "voqa_components/common_widgets/assessment/assessment_page.h"
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickStyle>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using namespace voqa;
using namespace voqa::bench;

constexpr std::int64_t kSessionTemplate = 47;
// A one-sided drop-down assessment: one tap answers it.
constexpr std::int64_t kAnsweredAssessment = 107;
// A single assessment near the top of the list.
const QString kOpenedAssessment = QStringLiteral("Hip Internal Rotation");
constexpr double kGoalRatio = 3.0;
constexpr double kGoalWaitMs = 16.0;

struct Figure {
    double toFrameMs = -1;
    double handlerMs = 0; // the tap's own handling, before the event loop turns again
    double longestGapMs = 0;
    double longestWaitMs = 0;
    double otherWaitMs = 0; // the longest wait less the frames' synchronisation with the render thread
};

// The first frame swapped after a synchronisation that began once the navigator held its new stack. The
// render thread may still run a slot while this goes away: what the slots touch outlives it.
class FirstFrame {
public:
    FirstFrame(QQuickWindow *window, navigation::Navigator *navigator)
        : m_window(window), m_state(std::make_shared<State>()) {
        m_state->clock.start();
        auto state = m_state;
        m_connections = {
            // A change is told before the page is made, the new stack after.
            QObject::connect(navigator, &navigation::Navigator::routeChanged, window,
                             [state] {
                                 if (state->changedNs < 0)
                                     state->changedNs = state->clock.nsecsElapsed();
                             }),
            QObject::connect(navigator, &navigation::Navigator::stackChanged, window,
                             [state] { state->changed.store(true); }),
            QObject::connect(
                window, &QQuickWindow::beforeSynchronizing, window,
                [state] {
                    if (state->changed.load())
                        state->synced.store(true);
                },
                Qt::DirectConnection),
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window,
                [state] {
                    qint64 none = -1;
                    if (state->synced.load())
                        state->swappedNs.compare_exchange_strong(none, state->clock.nsecsElapsed());
                },
                Qt::DirectConnection),
        };
    }
    ~FirstFrame() {
        for (const auto &connection : m_connections)
            QObject::disconnect(connection);
    }
    qint64 now() const { return m_state->clock.nsecsElapsed(); }
    // When the navigator began to change (before it made the new page).
    qint64 changedNs() const { return m_state->changedNs; }
    // Milliseconds from fromNs to the frame; -1 when none came.
    double waitMs(qint64 fromNs) {
        m_window->update();
        if (!QTest::qWaitFor([&] { return m_state->swappedNs.load() >= 0; }, 30'000))
            return -1;
        return double(m_state->swappedNs.load() - fromNs) / 1e6;
    }

private:
    struct State {
        QElapsedTimer clock;
        qint64 changedNs = -1;
        std::atomic<bool> changed{false};
        std::atomic<bool> synced{false};
        std::atomic<qint64> swappedNs{-1};
    };
    QQuickWindow *m_window;
    std::shared_ptr<State> m_state;
    std::vector<QMetaObject::Connection> m_connections;
};

class Driver {
public:
    explicit Driver(ModuleHost &host) : m_host(host) {
        m_bare.setData("import QtQuick\n"
                       "Rectangle { color: \"#F7F5F2\"\n"
                       "  Text { anchors.centerIn: parent; font.pixelSize: 45; text: \"bare\" } }",
                       QUrl("qrc:/bench/bare.qml"));
    }
    navigation::Navigator &navigator() { return *m_host.run().navigator(); }
    ModuleHost &host() { return m_host; }

    // Runs act (a tap) and times it to the first frame after the stack changed into `routes`, from the
    // tap or, with fromChange, from the change itself; the UI thread is watched until the transition ends.
    Figure measure(const std::function<bool()> &act, const QStringList &routes, bool fromChange = false) {
        Figure figure;
        // On the heap: a late write into the UI thread's stack, seen while a player page is released,
        // would otherwise land in it.
        auto watch = std::make_unique<UiThreadWatch>();
        watch->attach(m_host.window());
        FirstFrame frame(m_host.window(), &navigator());
        const qint64 start = frame.now();
        auto failed = [&](const char *what) {
            std::fprintf(stderr, "%s; the navigator holds %s, not %s\n", what,
                         qPrintable(navigator().names().join(',')), qPrintable(routes.join(',')));
            return figure;
        };
        if (!act())
            return failed("nothing to tap");
        figure.handlerMs = double(frame.now() - start) / 1e6;
        if (!QTest::qWaitFor([&] { return navigator().names() == routes; }, 60'000))
            return failed("the tap led elsewhere");
        const double ms = frame.waitMs(fromChange ? frame.changedNs() : start);
        // Until the page's transition ends (a page may open a sheet of its own meanwhile).
        if (!m_host.waitForIdle())
            return failed("the transition did not end");
        figure.longestGapMs = watch->longestMs();
        figure.longestWaitMs = watch->longestWaitMs();
        figure.otherWaitMs = watch->longestOtherWaitMs();
        figure.toFrameMs = ms;
        return figure;
    }
    Figure tap(const QString &name, const QStringList &routes) { return tapOn(m_host.waitFor(name), routes); }
    // The item is found (and shown) before the clock starts.
    Figure tapOn(QQuickItem *item, const QStringList &routes, bool fromChange = false) {
        return measure([&] { return item && click(item); }, routes, fromChange);
    }
    navigation::Route bareRoute() {
        navigation::Route bare{"bare"};
        bare.component = &m_bare;
        return bare;
    }
    Figure barePush() {
        const QStringList routes = navigator().names() + QStringList{"bare"};
        return measure(
            [&] {
                navigator().push(bareRoute());
                return true;
            },
            routes);
    }
    Figure barePop() {
        QStringList routes = navigator().names();
        routes.removeLast();
        return measure([&] { return navigator().pop(); }, routes);
    }

private:
    ModuleHost &m_host;
    QQmlComponent m_bare{&m_host.run().engine()};
};

// Figures by name over the rounds.
using Figures = std::map<std::string, std::vector<Figure>>;

bool add(Figures &figures, const std::string &name, const Figure &figure) {
    if (figure.toFrameMs < 0) {
        std::fprintf(stderr, "%s: no frame\n", name.c_str());
        return false;
    }
    figures[name].push_back(figure);
    return true;
}

// Each round runs the page's steps and the bare push and pop, in alternating order.
bool alternate(int rounds, const std::function<bool()> &page, const std::function<bool()> &bare) {
    for (int round = 0; round < rounds; ++round) {
        const bool bareFirst = round % 2 == 1;
        if (!(bareFirst ? bare() : page()) || !(bareFirst ? page() : bare()))
            return false;
    }
    return true;
}

std::optional<nlohmann::ordered_json> start(const char *page) {
    return nlohmann::ordered_json{{"startingPage", page}, {"userId", "bench"}};
}

bool assessmentRounds(const sandbox::SandboxThread &backend, int rounds, Figures &figures) {
    ModuleHost host(backend, *start("assessments"));
    Driver driver(host);
    if (!host.waitForRoutes({"assessments"}) || !host.waitFor("assessmentCard"))
        return false;
    const QStringList list{"assessments"};
    const QStringList page{"assessments", "assessment"};
    // The info sheet opens by itself a moment after the page shows; it is closed before the next step.
    auto closeInfoSheet = [&](const QStringList &under) {
        if (!host.waitForRoutes(under + QStringList{"assessment-info"}))
            return false;
        driver.navigator().pop();
        return host.waitForRoutes(under);
    };
    // A card of a single assessment (the first ones of the list open series).
    auto card = [&]() -> QQuickItem * {
        if (!host.waitFor("assessmentCard"))
            return nullptr;
        std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *item) -> QQuickItem * {
            for (QQuickItem *child : item->childItems()) {
                if (!child->isVisible())
                    continue;
                if (child->objectName() == "assessmentCard" &&
                    child->property("title").toString().compare(kOpenedAssessment, Qt::CaseInsensitive) == 0)
                    return child;
                if (QQuickItem *hit = search(child))
                    return hit;
            }
            return nullptr;
        };
        return search(host.window()->contentItem());
    };
    auto open = [&] {
        return add(figures, "open an assessment", driver.tapOn(card(), page)) && closeInfoSheet(page) &&
               driver.navigator().pop() && host.waitForRoutes(list);
    };
    auto bare = [&] {
        return add(figures, "bare push", driver.barePush()) && add(figures, "bare pop", driver.barePop());
    };
    return alternate(rounds, open, bare);
}

// A stored answer is not posted again: every round answers in a module run of its own.
bool answerRounds(const sandbox::SandboxThread &backend, int rounds, Figures &figures) {
    for (int round = 0; round < rounds; ++round) {
        auto config = *start("assessment");
        config["assessmentId"] = kAnsweredAssessment;
        ModuleHost host(backend, config);
        Driver driver(host);
        const QStringList page{"assessment"};
        if (!host.waitForRoutes(page + QStringList{"assessment-info"}))
            return false;
        driver.navigator().pop();
        if (!host.waitForRoutes(page))
            return false;
        auto answer = [&] {
            QQuickItem *option = host.waitFor("optionHeader");
            if (!option)
                return false;
            click(option);
            auto enabledConfirm = [&]() -> QQuickItem * {
                QQuickItem *confirm = nullptr;
                const bool enabled = QTest::qWaitFor(
                    [&] {
                        confirm = findVisible(host.window()->contentItem(), "confirmButton");
                        return confirm && confirm->isEnabled();
                    },
                    10'000);
                return enabled ? confirm : nullptr;
            };
            const Figure figure =
                driver.tapOn(enabledConfirm(), page + QStringList{"assessment-complete"}, true);
            return add(figures, "an answer", figure) && driver.navigator().pop() && host.waitForRoutes(page);
        };
        auto bare = [&] {
            return add(figures, "bare push", driver.barePush()) && add(figures, "bare pop", driver.barePop());
        };
        const std::function<bool()> steps[] = {answer, bare};
        if (!steps[round % 2]() || !steps[1 - round % 2]())
            return false;
    }
    return true;
}

bool prescriptionRounds(const sandbox::SandboxThread &backend, int rounds, Figures &figures) {
    ModuleHost host(backend, *start("prescriptions"));
    Driver driver(host);
    const QStringList list{"prescriptions"};
    const QStringList player{"prescriptions", "prescription"};
    if (!host.waitForRoutes(list))
        return false;
    auto playing = [&] {
        QQuickItem *tile = host.waitFor("exerciseTile0");
        if (!tile)
            return false;
        click(tile);
        return host.waitForRoutes(player) && host.waitFor("nextButton");
    };
    // Bare pages stand in for the same moves: one pushed over a playing player, one popped to show the list.
    auto steps = [&] {
        if (!playing() || !add(figures, "next in the player",
                               driver.tap("nextButton", player + QStringList{"prescription-preview"})))
            return false;
        QQuickItem *back = host.waitFor("previewBackButton");
        if (!back)
            return false;
        click(back);
        return host.waitForRoutes(player) && add(figures, "back", driver.tap("backButton", list));
    };
    auto bare = [&] {
        if (!playing() || !add(figures, "bare push", driver.barePush()) || !driver.navigator().pop() ||
            !host.waitForRoutes(player))
            return false;
        QQuickItem *back = host.waitFor("backButton");
        if (!back || !click(back) || !host.waitForRoutes(list))
            return false;
        driver.navigator().push(driver.bareRoute());
        return host.waitForRoutes(list + QStringList{"bare"}) && add(figures, "bare pop", driver.barePop());
    };
    return alternate(rounds, steps, bare);
}

bool workoutRounds(const sandbox::SandboxThread &backend, int rounds, Figures &figures) {
    ModuleHost host(backend, *start("minis"));
    Driver driver(host);
    if (!host.waitForRoutes({"minis"}))
        return false;
    // As a tap on the session's tile does.
    host.run().container().notifier(workout::selectedWorkoutIdProvider)->setId(kSessionTemplate);
    driver.navigator().push(workout::SessionLoadingPage::route());
    const QStringList overview{"minis", "buildr-session-overview"};
    if (!host.waitForRoutes(overview))
        return false;
    auto startWorkout = [&] {
        return add(figures, "start a workout",
                   driver.tap("getStartedButton", overview + QStringList{"workout-session-screen"})) &&
               driver.navigator().pop() && host.waitForRoutes(overview);
    };
    auto bare = [&] {
        return add(figures, "bare push", driver.barePush()) && add(figures, "bare pop", driver.barePop());
    };
    return alternate(rounds, startWorkout, bare);
}

double medianOf(const std::vector<Figure> &figures, double Figure::*member) {
    std::vector<double> values;
    for (const Figure &figure : figures)
        values.push_back(figure.*member);
    return median(values);
}

double maxOf(const std::vector<Figure> &figures, double Figure::*member) {
    double most = 0;
    for (const Figure &figure : figures)
        most = std::max(most, figure.*member);
    return most;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int rounds = 9;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());
    // --only assessments|answers|prescriptions|workouts: one scenario (and its warm-up).
    QString only;
    if (const qsizetype at = args.indexOf("--only"); at >= 0 && at + 1 < args.size())
        only = args[at + 1];
    const QString loadBefore = loadAverage();

    sandbox::SandboxThread backend;
    if (backend.baseUrlText().isEmpty()) {
        std::fprintf(stderr, "the sandbox backend could not listen\n");
        return 1;
    }
    Figures figures;
    // The first pages of a process compile their QML and load the media plug-ins; one round of each
    // scenario goes before the measured ones.
    Figures warmUp;
    const std::pair<QString, bool (*)(const sandbox::SandboxThread &, int, Figures &)> scenarios[] = {
        {"assessments", assessmentRounds},
        {"answers", answerRounds},
        {"prescriptions", prescriptionRounds},
        {"workouts", workoutRounds}};
    for (const bool measured : {false, true}) {
        for (const auto &[name, scenario] : scenarios) {
            if (!only.isEmpty() && name != only)
                continue;
            if (!scenario(backend, measured ? rounds : 1, measured ? figures : warmUp)) {
                std::fprintf(stderr, "the %s scenario did not get through\n", qPrintable(name));
                return 1;
            }
        }
    }

    std::printf("tap to first frame on %s, %d alternating rounds, load average %s before and %s after\n",
                qPrintable(QGuiApplication::platformName()), rounds, qPrintable(loadBefore),
                qPrintable(loadAverage()));
    const double push = medianOf(figures["bare push"], &Figure::toFrameMs);
    const double pop = medianOf(figures["bare pop"], &Figure::toFrameMs);
    std::printf("%-20s %9s %7s %12s %12s %12s %12s %12s\n", "", "median ms", "ratio", "longest gap",
                "longest wait", "(most)", "not frame's", "tap handler");
    bool met = true;
    for (const char *name : {"bare push", "bare pop", "open an assessment", "next in the player", "an answer",
                             "start a workout", "back"}) {
        const auto &list = figures[name];
        if (list.empty())
            continue;
        const double ms = medianOf(list, &Figure::toFrameMs);
        const double reference = std::string(name) == "back" || std::string(name) == "bare pop" ? pop : push;
        const double ratio = reference > 0 ? ms / reference : 0;
        const double otherWait = medianOf(list, &Figure::otherWaitMs);
        std::printf("%-20s %9.1f %7.2f %9.1f ms %9.1f ms %9.1f ms %9.1f ms %9.1f ms\n", name, ms, ratio,
                    medianOf(list, &Figure::longestGapMs), medianOf(list, &Figure::longestWaitMs),
                    maxOf(list, &Figure::longestWaitMs), otherWait, medianOf(list, &Figure::handlerMs));
        if (!std::string(name).starts_with("bare"))
            met = met && ratio <= kGoalRatio && otherWait <= kGoalWaitMs;
    }
    std::printf(
        "ratios to the bare push (back: to the bare pop); longest gap and wait (the thread blocked, "
        "neither running nor ready to): medians over the rounds, and the most of any round; not frame's: "
        "the longest wait less the frames' hand-over to the render thread, which the bare pages wait for "
        "too; goal: ratio <= %.0f and a median not-frame's wait <= %.0f ms: %s\n",
        kGoalRatio, kGoalWaitMs, met ? "met" : "NOT met");
    return 0;
}
