// The assessment list page with 10 000 assessments in 300 categories.
//
//     xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/list/voqa-list-bench [--step PX]
//
// Prints the time from the list's arrival to the first frame that shows it, then scrolls the list from
// its top to its end by `--step` pixels a frame (300 by default, a fast fling) and prints the frame
// times: from the scroll step until the frame that shows it is on screen. Swap throttling is off, so a
// frame time is the work of that frame.

#include "frame_stats.h"
#include "platform/state/container.h"
#include "voqa_components/features/assessments/assessments_page.h"
#include "voqa_components/features/assessments/providers/assessments_provider.h"
#include "voqa_components/persistence/module_keys.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

Q_IMPORT_QML_PLUGIN(Voqa_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Voqa_PlatformPlugin)

namespace {

using namespace voqa;

constexpr int kAssessments = 10000;
constexpr int kCategories = 300;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

std::vector<AssessmentCategory> bigList() {
    std::vector<AssessmentCategory> categories;
    int id = 1;
    for (int c = 0; c < kCategories; ++c) {
        AssessmentCategory category{
            .id = c + 1, .name = "category number " + std::to_string(c + 1), .order = c};
        const int count = kAssessments / kCategories + (c < kAssessments % kCategories ? 1 : 0);
        for (int i = 0; i < count; ++i, ++id) {
            AssessmentInfo entry;
            entry.id = id;
            entry.assessmentId = id;
            entry.name =
                "Assessment " + std::to_string(id) + " with a title long enough to be cut to one line";
            entry.description =
                "How far can you reach overhead while keeping your back flat against the wall? "
                "Pick the picture that looks most like you.";
            entry.completed = id % 3 == 0;
            category.assessmentInfos.push_back(std::move(entry));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

QQuickItem *findItem(QQuickItem *item, const QString &name) {
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *hit = findItem(child, name))
            return hit;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv) {
    voqa::bench::unthrottleFrames();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle("Material");
    int step = 300;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf("--step"); at >= 0 && at + 1 < args.size())
        step = std::max(1, args[at + 1].toInt());

    // The list is held back until the page shows its loading view, then arrives at once.
    const std::vector<AssessmentCategory> list = bigList();
    QTimer arrival;
    arrival.setSingleShot(true);
    auto serve = [&](state::Ref &) -> QCoro::Task<std::vector<AssessmentCategory>> {
        co_await qCoro(&arrival, &QTimer::timeout);
        co_return list;
    };
    state::Container container({assessmentsProvider.overrideWith(serve)});
    state::Container::setRoot(&container);

    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    QQuickWindow window;
    window.resize(390, 844);
    QQmlComponent component(&engine);
    component.setData("import Voqa.Components\nAssessmentsPage { width: 390; height: 844 }",
                      QUrl("qrc:/bench.qml"));
    auto *page = qobject_cast<QQuickItem *>(component.create());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(window.contentItem());
    window.show();

    QElapsedTimer clock;
    double firstFrameMs = -1;
    // When the page's model holds the rows: what is left of the first frame is QML's.
    double rowsMs = -1;
    auto *model = page->findChild<AssessmentsPageModel *>();
    QObject::connect(model, &AssessmentsPageModel::changed, &app, [&] {
        if (rowsMs < 0 && model->state() == state::AsyncState::Data)
            rowsMs = double(clock.nsecsElapsed()) / 1e6;
    });
    std::vector<double> frames;
    QQuickItem *view = nullptr;
    qreal end = 0;
    qint64 stepStarted = 0;

    // Frame by frame: wait for the loading view, release the list, wait for the first frame with rows,
    // then scroll one step per frame to the end.
    enum class Phase { Loading, Arriving, Scrolling } phase = Phase::Loading;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &app, [&] {
        switch (phase) {
        case Phase::Loading:
            if (findItem(page, "assessmentsLoadingList")) {
                phase = Phase::Arriving;
                clock.start();
                arrival.start(0);
            }
            window.requestUpdate();
            return;
        case Phase::Arriving:
            view = findItem(page, "assessmentsList");
            if (!view || !findItem(view, "assessmentCard")) {
                window.requestUpdate();
                return;
            }
            firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
            end = view->property("originY").toReal() + view->property("contentHeight").toReal() -
                  view->height();
            phase = Phase::Scrolling;
            break;
        case Phase::Scrolling:
            frames.push_back(double(clock.nsecsElapsed() - stepStarted) / 1e6);
            break;
        }
        const qreal y = view->property("contentY").toReal();
        if (y >= end) {
            QCoreApplication::quit();
            return;
        }
        stepStarted = clock.nsecsElapsed();
        view->setProperty("contentY", std::min(end, y + step));
    });
    window.requestUpdate();
    app.exec();

    state::Container::setRoot(nullptr);
    std::sort(frames.begin(), frames.end());
    std::printf("assessments %d in %d categories, %s\n", kAssessments, kCategories,
                qPrintable(QGuiApplication::platformName()));
    std::printf("first frame with the list: %.1f ms after its arrival (%.2f frames of %.1f ms); rows ready "
                "after %.1f ms\n",
                firstFrameMs, firstFrameMs / kFrameBudgetMs, kFrameBudgetMs, rowsMs);
    if (!frames.empty())
        std::printf(
            "scroll, %zu frames of %d px: p50 %.2f ms, p99 %.2f ms, max %.2f ms (max / budget %.2f)\n",
            frames.size(), step, voqa::bench::percentile(frames, 0.5), voqa::bench::percentile(frames, 0.99),
            frames.back(), frames.back() / kFrameBudgetMs);
    return firstFrameMs < 0 || frames.empty() ? 1 : 0;
}
