#pragma once

// The whole module in an offscreen window on the in-process sandbox backend, with a host on its channel
// and the module's clock moved by hand.

#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "platform/media/countdown_clock.h"
#include "qml_test_support.h"
#include "sandbox_server.h"
#include "test_support.h"
#include "voqa_components/persistence/usage_data.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_module/voqa_module.h"

#include <QQuickStyle>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace voqa::test {

class WorkoutRoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.listening());
        if (QQuickStyle::name() != "Material")
            QQuickStyle::setStyle("Material");
        closer.setPopHandler([this] { ++closes; });
        host.setMethodCallHandler([this](channel::MethodCall call) -> QCoro::Task<channel::EncodableValue> {
            if (call.method == "receiveResult")
                reports.push_back(*call.arguments.getIf<std::string>());
            co_return channel::EncodableValue();
        });
        run = runModule(pair.module(), closer);
        ASSERT_TRUE(run->window());
        run->container().notifier(moduleClockProvider)->use(clock);
    }
    void TearDown() override {
        clock->advance(3600 * 1000);
        settle();
        run.reset();
    }

    // One host message with the sandbox's address and key, and `extra` members (JSON text without braces).
    void configure(const std::string &extra) {
        const std::string json = R"({"apiBaseUrl":")" + sandbox.baseUrl() + R"(","apiKey":")" +
                                 SandboxServer::apiKey() + R"(","userId":"u1",)" + extra + "}";
        ASSERT_TRUE(await(host.invokeMethod("getResult", channel::EncodableValue(json))));
        settle();
    }
    navigation::Navigator &navigator() { return *run->navigator(); }
    QQuickItem *find(const QString &name) {
        return findItem(run->window()->contentItem(), name, /*visibleOnly=*/true);
    }
    // The item, once shown and no page is moving.
    QQuickItem *shown(const QString &name) {
        QQuickItem *stack = findItem(run->window()->contentItem(), "navigatorView");
        QQuickItem *found = nullptr;
        const bool ok = QTest::qWaitFor(
            [&] { return (found = find(name)) != nullptr && stack && !stack->property("busy").toBool(); },
            5000);
        EXPECT_TRUE(ok) << name.toStdString() << " not shown";
        return ok ? found : nullptr;
    }
    void tapShown(const QString &name) {
        QQuickItem *item = shown(name);
        ASSERT_TRUE(item) << name.toStdString();
        tap(item);
    }
    bool routesBecome(const QStringList &names) {
        return QTest::qWaitFor([&] { return navigator().names() == names; }, 5000);
    }
    // Moves the module's clock and lets the waits that end resume.
    void advance(qint64 ms) {
        clock->advance(ms);
        settle();
    }
    UsageData usage() { return run->container().read(usageDataManagerProvider); }

    SandboxServer sandbox;
    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    channel::InProcessMessengerPair pair;
    channel::MethodChannel host{kHostChannelName, pair.host()};
    system::SystemNavigator closer;
    int closes = 0;
    std::vector<std::string> reports;
    std::unique_ptr<ModuleRun> run;
};

} // namespace voqa::test
