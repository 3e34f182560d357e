// The catalogue page with 3, 2 000 and 60 000 templates in 50 host categories.
//
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/minis/voqa-minis-bench [--rounds N]
//
// Each measurement runs in a process of its own (peak memory is per process), the sizes taking turns
// round after round. A run holds the catalogue's answer (its JSON text) back until the page shows its
// skeleton, then releases it; the answer is read by the same strict readers as the backend's. It prints
// the time from the answer to the first frame that shows a template, and the process's peak resident
// memory after the list was also moved to its end. Medians of the rounds, and both as ratios to the
// page with three templates and to a plain ListView of the templates' names filled from the same answer
// (the two taking turns to go first).

#include "frame_stats.h"
#include "peak_memory.h"
#include "platform/json/json_read.h"
#include "platform/state/container.h"
#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/api_providers.h"
#include "workout_repository/workout_repository.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStringListModel>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Measures the catalogue page at each template count by launching this same executable with
// "--page N" or "--plain N" and reading one "<ms> <kB>" line from its output. In a child,
// BenchRepository holds the tagged request's reply behind a single-shot QTimer. A handler on each
// swapped frame starts that timer once the loading skeleton shows, stops the clock at the first
// template, scrolls to the end, then quits. The state container must be the root before the QML
// page is created and is cleared only after the event loop returns. The parent collects the
// figures per size and prints medians and ratios.
Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)

namespace {

using namespace voqa;
using namespace voqa::workout;

// Template i gets tag "cat" + i % 50, so template 123 is tagged "cat23"; runPage builds exactly
// this many categories, one per tag, so every template falls into one category.
constexpr int kCategories = 50;
// Used only in the report as a denominator: a 450 ms first frame prints 0.15 of the budget.
constexpr double kBudgetMs = 3000;
// The first size is the baseline for every ratio, and this order is the order of the runs within a
// round.
const int kSizes[] = {3, 2000, 60000};

// The backend's answer with `count` templates, each tagged with one of the categories.
std::string answerText(int count, int firstId, const char *extraTag) {
    json::Json result = json::Json::array();
    for (int i = 0; i < count; ++i) {
        // Ids run consecutively from firstId; runPage starts the recommended set at 1000000, above
        // the 1..60000 ids of the full list.
        const int id = firstId + i;
        json::Json tags = json::Json::array({"cat" + std::to_string(i % kCategories)});
        // With a null extraTag each template carries only its category tag.
        if (extraTag)
            tags.push_back(extraTag);
        result.push_back(json::Json{
            {"id", id},
            {"name", "Template " + std::to_string(id) + " for the whole body"},
            {"num_exercises", 8},
            {"link_to_image", ""},
            {"modality", "Mobility"},
            {"duration", 15},
            {"area_of_body", "Full Body"},
            {"equipment_needed", json::Json::array()},
            {"tags", tags},
            {"description", "A gentle flow to wake up your spine and hips before the day starts properly."}});
    }
    // Compact text of {"success": true, "result": [...]}; read() parses the whole envelope but
    // maps only "result".
    return json::Json{{"success", true}, {"result", result}}.dump();
}

// Parses the full text, then maps the "result" array into WorkoutTemplate values with a required
// read starting from an empty path.
std::vector<WorkoutTemplate> read(const std::string &text) {
    const json::Json envelope = json::Json::parse(text);
    const json::PathNode root;
    return json::ObjectReader(envelope, root).required<std::vector<WorkoutTemplate>>("result");
}

// Answers the two list requests from texts, the first once `arrival` fires.
class BenchRepository : public IWorkoutRepository {
public:
    // The timer is held by reference, so it must outlive every tagged request; runPage declares it
    // before the repository and the container.
    BenchRepository(QTimer &arrival, std::string recommended, std::string all)
        : m_arrival(arrival), m_recommended(std::move(recommended)), m_all(std::move(all)) {}

    // These four return default values immediately, without waiting for the timer.
    QCoro::Task<std::vector<Equipment>> fetchEquipment() override { co_return {}; }
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override { co_return {}; }
    QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters) override { co_return {}; }
    QCoro::Task<Workout> getWorkout(std::string, std::int64_t) override { co_return {}; }
    QCoro::Task<std::vector<WorkoutTemplate>>
    getPregeneratedWorkouts(std::optional<std::string> tags) override {
        // A reply's bytes are gone once read, as the network client's are.
        if (tags) {
            // Only the tagged request waits, until the single-shot timer times out; the frame
            // handler starts it once the skeleton is shown.
            co_await qCoro(&m_arrival, &QTimer::timeout);
            // std::exchange leaves the member empty, so the text is freed as soon as it has been
            // parsed.
            co_return read(std::exchange(m_recommended, {}));
        }
        // The untagged full list is answered without waiting.
        co_return read(std::exchange(m_all, {}));
    }

private:
    QTimer &m_arrival;
    std::string m_recommended;
    std::string m_all;
};

// Depth-first search in child order that returns the first item with that object name, visible or
// not, or nullptr when none matches.
QQuickItem *findItem(QQuickItem *item, const QString &name) {
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *hit = findItem(child, name))
            return hit;
    }
    return nullptr;
}

// One measurement: prints "<first frame ms> <peak RSS kB>".
int runPage(int argc, char **argv, int templates) {
    voqa::bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");

    QTimer arrival;
    arrival.setSingleShot(true);
    // Three recommended templates from id 1000000 tagged "recommended", and the full list of
    // `templates` templates from id 1 with category tags only.
    auto repository = std::make_shared<BenchRepository>(arrival, answerText(3, 1000000, "recommended"),
                                                        answerText(templates, 1, nullptr));
    state::Container container({workoutRepositoryProvider.overrideWithValue(
        std::static_pointer_cast<IWorkoutRepository>(repository))});
    // Set as the root before the QML component is created below; it is cleared after app.exec()
    // returns.
    state::Container::setRoot(&container);
    // Category c matches the templates tagged "catc", giving 50 host categories for the page.
    auto categories = std::make_shared<std::vector<json::Json>>();
    for (int c = 0; c < kCategories; ++c)
        categories->push_back(
            json::Json{{"name", "Category " + std::to_string(c)}, {"tags", {"cat" + std::to_string(c)}}});
    ModuleKeysUpdate update;
    update.userId = "bench";
    update.workoutCategories = categories;
    container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);

    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    QQuickWindow window;
    window.resize(390, 844);
    QQmlComponent component(&engine);
    component.setData("import Voqa.Components\nSessionsPage { width: 390; height: 844 }",
                      QUrl("qrc:/bench.qml"));
    auto *page = qobject_cast<QQuickItem *>(component.create());
    // On a failed creation the QML error goes to stderr and the nonzero exit makes the parent
    // report the run as failed.
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(window.contentItem());
    window.show();

    QElapsedTimer clock;
    double firstFrameMs = -1;
    // Advanced once per swapped frame.
    enum class Phase { Loading, Arriving, AtEnd } phase = Phase::Loading;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        switch (phase) {
        case Phase::Loading:
            // The clock starts at the first frame showing "sessionsLoading"; start(0) fires the
            // timeout on a later event-loop turn, releasing the held reply.
            if (findItem(page, "sessionsLoading")) {
                phase = Phase::Arriving;
                clock.start();
                arrival.start(0);
            }
            break;
        case Phase::Arriving:
            // The first frame with a "workoutItem" under "sessionsScroll" fixes the figure;
            // scrolling to the end then makes peak memory include the end of the list.
            if (QQuickItem *list = findItem(page, "sessionsScroll"); list && findItem(list, "workoutItem")) {
                firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
                QMetaObject::invokeMethod(list, "positionViewAtEnd");
                phase = Phase::AtEnd;
            }
            break;
        // One more frame after the scroll, so the end of the list has been rendered before
        // quitting.
        case Phase::AtEnd:
            QCoreApplication::quit();
            return;
        }
        // Frames are requested one after another; without this, no further frameSwapped would
        // arrive once the content stopped changing and the loop would never quit.
        window.requestUpdate();
    });
    window.requestUpdate();
    app.exec();
    state::Container::setRoot(nullptr);
    // Prints -1 for the time if no template was ever shown, in which case the exit code is 1.
    std::printf("%.1f %ld\n", firstFrameMs, voqa::bench::peakRssKb());
    return firstFrameMs < 0 ? 1 : 0;
}

// The outside reference: a plain ListView of one text per template, filled from the same answer when
// it arrives, timed the same way. Prints "<first frame ms> <peak RSS kB>".
int runPlain(int argc, char **argv, int templates) {
    voqa::bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    std::string answer = answerText(templates, 1, nullptr);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(390, 844);
    QStringListModel names;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nListView { width: 390; height: 844; objectName: \"plainList\"\n"
                      "  delegate: Text { objectName: \"plainRow\"; required property string display;"
                      " width: 390; height: 72; text: display } }",
                      QUrl("qrc:/plain.qml"));
    auto *list = qobject_cast<QQuickItem *>(component.create());
    if (!list)
        return 1;
    list->setParentItem(window.contentItem());
    window.show();
    QElapsedTimer clock;
    double firstFrameMs = -1;
    bool arrived = false, atEnd = false;
    // The first swapped frame takes the place of the skeleton: the clock starts, then the answer
    // is parsed and the model set inside the same handler, so parsing counts toward the time as it
    // does on the page.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        if (!arrived) {
            arrived = true;
            clock.start();
            QStringList rows;
            for (const WorkoutTemplate &t : read(std::exchange(answer, {})))
                rows << QString::fromStdString(t.name);
            names.setStringList(rows);
            list->setProperty("model", QVariant::fromValue(&names));
        } else if (firstFrameMs < 0 && findItem(list, "plainRow")) {
            firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
        } else if (firstFrameMs >= 0 && !atEnd) {
            atEnd = true;
        } else if (atEnd) {
            QCoreApplication::quit();
            return;
        }
        window.requestUpdate();
    });
    window.requestUpdate();
    app.exec();
    std::printf("%.1f %ld\n", firstFrameMs, voqa::bench::peakRssKb());
    return firstFrameMs < 0 ? 1 : 0;
}

// Takes the upper middle for an even count ({1, 2, 3, 4} gives 3) and 0 for no values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The first three fields of /proc/loadavg, the 1-, 5- and 15-minute averages; "unknown" where the
// file cannot be opened.
QString loadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2)
                                          : "unknown";
}

} // namespace

int main(int argc, char **argv) {
    // Child mode: the parent starts this executable with exactly "--page N" or "--plain N";
    // std::stoi throws on a size that is not a number.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--page")
            return runPage(argc, argv, std::stoi(argv[i + 1]));
        if (std::string(argv[i]) == "--plain")
            return runPlain(argc, argv, std::stoi(argv[i + 1]));
    }

    QCoreApplication app(argc, argv);
    int rounds = 3;
    const QStringList args = app.arguments();
    // A missing or non-numeric count makes toInt return 0, which is raised to 1.
    if (const qsizetype at = args.indexOf("--rounds"); at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args[at + 1].toInt());

    const QString loadBefore = loadAverage();
    // By size: the page's figures, and the plain list's.
    std::map<int, std::vector<double>> frameMs, rssMb, plainFrameMs, plainRssMb;
    // Runs one child to completion without a time limit, with its stderr forwarded; "153.2 204800"
    // is stored as 153.2 ms and 200 MB.
    auto measure = [&](const char *mode, int size, std::vector<double> &frames, std::vector<double> &rss) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {mode, QString::number(size)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "the %s run with %d templates failed\n", mode, size);
            return false;
        }
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        frames.push_back(out.value(0).toDouble());
        rss.push_back(out.value(1).toDouble() / 1024);
        return true;
    };
    for (int round = 0; round < rounds; ++round) {
        for (int size : kSizes) {
            // The page and the plain list take turns going first.
            const bool plainFirst = round % 2 == 1;
            // Short-circuiting skips the remaining runs and exits with 1 as soon as any
            // measurement fails.
            if ((plainFirst && !measure("--plain", size, plainFrameMs[size], plainRssMb[size])) ||
                !measure("--page", size, frameMs[size], rssMb[size]) ||
                (!plainFirst && !measure("--plain", size, plainFrameMs[size], plainRssMb[size])))
                return 1;
            std::printf(
                "round %d, %5d templates: first frame %.1f ms (plain list %.1f), peak RSS %.1f MB (plain "
                "list %.1f)\n",
                round + 1, size, frameMs[size].back(), plainFrameMs[size].back(), rssMb[size].back(),
                plainRssMb[size].back());
            std::fflush(stdout);
        }
    }
    // Medians at three templates are the denominators for the "x the 3-template page" ratios.
    const double baseFrame = median(frameMs[kSizes[0]]);
    const double baseRss = median(rssMb[kSizes[0]]);
    std::printf("\nmedians of %d rounds, %d categories, %s, load average %s before and %s after\n", rounds,
                kCategories, qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "default platform")),
                qPrintable(loadBefore), qPrintable(loadAverage()));
    for (int size : kSizes) {
        const double f = median(frameMs[size]);
        const double r = median(rssMb[size]);
        const double pf = median(plainFrameMs[size]);
        const double pr = median(plainRssMb[size]);
        // A zero plain-list median prints a ratio of 0 instead of dividing by it.
        std::printf(
            "%5d templates: first frame %.1f ms after the answer (%.2f of the %.0f ms budget, %.2fx the "
            "3-template page, %.2fx a plain ListView of the names); peak RSS %.1f MB (%.2fx the "
            "3-template page, %.2fx the plain ListView)\n",
            size, f, f / kBudgetMs, kBudgetMs, f / baseFrame, pf > 0 ? f / pf : 0, r, r / baseRss,
            pr > 0 ? r / pr : 0);
    }
    return 0;
}
