#pragma once

// What the benchmarks that drive the whole module share: the module opened by a host on the in-process
// sandbox backend (the rest is in item_driving.h).
#include "item_driving.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "sandbox_backend/sandbox_thread.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>

namespace voqa::bench {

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
