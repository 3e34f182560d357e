#pragma once

// The whole module in an offscreen window, driven like a user on the in-process sandbox backend: a host
// on the other end of its channel sends the configuration and keeps every usage report it receives.

#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

#include "qml_test_support.h"
#include "sandbox_server.h"
#include "test_support.h"

#include <QQuickStyle>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voqa::test {

class ModuleRoad : public ::testing::Test {
protected:
    // `fixturesDir`: the sandbox's data, when not its built-in one.
    explicit ModuleRoad(const QString &fixturesDir = {}) : sandbox(fixturesDir) {}

    void SetUp() override {
        qmlWarnings.emplace();
        ASSERT_TRUE(sandbox.listening());
        QQuickStyle::setStyle("Material");
        closer.setPopHandler([this] { ++closes; });
        host.setMethodCallHandler([this](channel::MethodCall call) -> QCoro::Task<channel::EncodableValue> {
            if (call.method == "receiveResult")
                reports.push_back(*call.arguments.getIf<std::string>());
            co_return channel::EncodableValue();
        });
        run = runModule(pair.module(), closer);
        ASSERT_TRUE(run->window());
    }
    // A road that made QML warn fails, whatever else it checked.
    void TearDown() override {
        run.reset();
        if (!qmlWarnings)
            return;
        const QStringList warnings = qmlWarnings->warnings();
        qmlWarnings.reset();
        EXPECT_TRUE(warnings.isEmpty()) << "QML warned:\n" << warnings.join('\n').toStdString();
    }

    // One "getResult" from the host, the configuration text as given.
    void configure(const std::string &json) {
        ASSERT_TRUE(await(host.invokeMethod("getResult", channel::EncodableValue(json))));
        settle();
    }
    // Sends `config` with the sandbox's address and key added, as voqa-host --sandbox does.
    void open(nlohmann::ordered_json config) {
        if (!config.contains("apiBaseUrl"))
            config["apiBaseUrl"] = sandbox.baseUrl();
        if (!config.contains("apiKey"))
            config["apiKey"] = sandbox.apiKey();
        configure(config.dump());
    }

    navigation::Navigator &navigator() { return *run->navigator(); }
    QStringList routes() { return navigator().names(); }

    // A visible item by object name (pages the navigator keeps below the top one are hidden).
    QQuickItem *find(const QString &name) { return findItem(run->window()->contentItem(), name, true); }
    // Waits until a visible item of that name appears; null when it does not within the limit.
    QQuickItem *waitFor(const QString &name, int ms = 5000) {
        QQuickItem *found = nullptr;
        return QTest::qWaitFor([&] { return (found = find(name)) != nullptr; }, ms) ? found : nullptr;
    }
    // Waits for the navigator's stack to read `names` and its transition to end, so taps reach the page.
    bool waitForRoutes(const QStringList &names, int ms = 5000) {
        if (!QTest::qWaitFor([&] { return routes() == names; }, ms))
            return false;
        QQuickItem *stack = findItem(run->window()->contentItem(), "navigatorView");
        return !stack || QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, ms);
    }

    // Goes back until the module leaves, and returns the usage report it sent then.
    std::string leave() {
        const std::size_t before = reports.size();
        while (navigator().canPop())
            navigator().pop();
        navigator().back();
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports.size() > before; }, 3000)) << "no usage report";
        return reports.empty() ? std::string() : reports.back();
    }

    std::optional<QmlWarningLog> qmlWarnings;
    SandboxServer sandbox;
    channel::InProcessMessengerPair pair;
    channel::MethodChannel host{kHostChannelName, pair.host()};
    system::SystemNavigator closer;
    int closes = 0;
    std::vector<std::string> reports;
    std::unique_ptr<ModuleRun> run;
};

} // namespace voqa::test
