#pragma once

// What the benchmarks that drive the whole module share: the module opened by a host on the in-process
// sandbox backend, finding and tapping its items, the machine's load and the process's resident memory.
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_thread.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace voqa::bench {

// A visible item of that name under item (pages the navigator keeps below the top one are hidden).
inline QQuickItem *findVisible(QQuickItem *item, const QString &name) {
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

// A click in the middle of item; false (and nothing clicked) when that lies outside its window, where
// a click reaches nothing.
inline bool click(QQuickItem *item) {
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (!item->window() || !QRect(QPoint(0, 0), item->window()->size()).contains(centre)) {
        std::fprintf(stderr, "%s lies outside the window\n", qPrintable(item->objectName()));
        return false;
    }
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre);
    return true;
}

// The 1, 5 and 15 minute load averages.
inline QString loadAverage() {
    QFile file("/proc/loadavg");
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

inline double residentMb() {
    QFile file("/proc/self/statm");
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const long pages = QString::fromLatin1(file.readAll()).section(' ', 1, 1).toLong();
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Least-squares slope of the samples against their position.
inline double slope(const std::vector<double> &samples) {
    const double n = double(samples.size());
    if (n < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = double(i);
        sx += x;
        sy += samples[i];
        sxx += x * x;
        sxy += x * samples[i];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// A host with the module open in it, configured for `backend`: what voqa-host --sandbox does.
class ModuleHost {
public:
    ModuleHost(const sandbox::SandboxThread &backend, nlohmann::ordered_json config) {
        m_closer.setPopHandler([this] { m_closed = true; });
        m_host.setMethodCallHandler([](channel::MethodCall) -> QCoro::Task<channel::EncodableValue> {
            co_return channel::EncodableValue();
        });
        m_run = runModule(m_pair.module(), m_closer);
        if (QQuickWindow *window = m_run->window())
            window->resize(390, 844);
        config["apiBaseUrl"] = backend.baseUrlText().toStdString();
        config["apiKey"] = sandbox::SandboxThread::apiKey().toStdString();
        m_host.invokeMethod("getResult", channel::EncodableValue(config.dump()));
    }

    ModuleRun &run() { return *m_run; }
    QQuickWindow *window() const { return m_run->window(); }
    bool closed() const { return m_closed; }

    // Until the navigator shows `names` and no transition runs.
    bool waitForRoutes(const QStringList &names, int ms = 60'000) {
        return QTest::qWaitFor([&] { return m_run->navigator() && m_run->navigator()->names() == names; },
                               ms) &&
               waitForIdle(ms);
    }
    // Until no transition runs.
    bool waitForIdle(int ms = 60'000) {
        QQuickItem *root = window()->contentItem();
        return QTest::qWaitFor(
            [&] {
                QQuickItem *stack = findVisible(root, "navigatorView");
                return stack && !stack->property("busy").toBool();
            },
            ms);
    }
    // A visible item of that name, once a frame has shown it: items are laid out on the way to a frame,
    // and a tap goes where the user sees them.
    QQuickItem *waitFor(const QString &name, int ms = 60'000) {
        QQuickItem *found = nullptr;
        QQuickItem *root = window()->contentItem();
        if (!QTest::qWaitFor([&] { return (found = findVisible(root, name)) != nullptr; }, ms))
            return nullptr;
        bool shown = false;
        const auto frame =
            QObject::connect(window(), &QQuickWindow::frameSwapped, window(), [&] { shown = true; });
        window()->update();
        const bool framed = QTest::qWaitFor([&] { return shown; }, ms);
        QObject::disconnect(frame);
        return framed ? findVisible(root, name) : nullptr;
    }

private:
    channel::InProcessMessengerPair m_pair;
    system::SystemNavigator m_closer;
    channel::MethodChannel m_host{kHostChannelName, m_pair.host()};
    std::unique_ptr<ModuleRun> m_run;
    bool m_closed = false;
};

} // namespace voqa::bench
