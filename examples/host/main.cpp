// voqa-host: a desktop host application that opens the module, sends it a configuration and prints
// the usage report the module sends back when the user leaves.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "host_options.h"
#include "platform/channel/channel_exceptions.h"
#include "platform/channel/in_process_messenger.h"
#include "platform/channel/method_channel.h"
#include "voqa_components/services/host_channel/method_channel_service.h"
#include "voqa_module/voqa_module.h"

using namespace voqa;

namespace {

QCoro::Task<> sendConfiguration(channel::MethodChannel &channel, std::string text) {
    try {
        co_await channel.invokeMethod("getResult", channel::EncodableValue(std::move(text)));
    } catch (const channel::PlatformException &e) {
        std::cerr << "getResult error: " << e.code << ": " << e.message.value_or("") << std::endl;
    } catch (const std::exception &e) {
        std::cerr << "getResult error: " << e.what() << std::endl;
    }
}

} // namespace

int main(int argc, char **argv) {
    // Every option is read and checked before the application object needs a display.
    std::string message;
    std::optional<HostOptions> options;
    {
        QCoreApplication parsing(argc, argv);
        options = parseHostOptions(QCoreApplication::arguments(), &message);
    }
    if (!options) {
        std::cerr << message << std::endl;
        return 2;
    }
    if (options->helpRequested) {
        std::cout << message;
        return 0;
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("voqa-host");
    QQuickStyle::setStyle("Material");

    std::optional<std::string> configText;
    if (!options->configPath.isEmpty()) {
        QFile file;
        if (options->configPath == "-")
            file.open(stdin, QIODevice::ReadOnly);
        else
            file.setFileName(options->configPath);
        if (!file.isOpen() && !file.open(QIODevice::ReadOnly)) {
            std::cerr << "cannot read " << options->configPath.toStdString() << std::endl;
            return 2;
        }
        configText = file.readAll().toStdString();
    }

    std::unique_ptr<SandboxHandle> sandbox;
    if (options->sandbox) {
        std::string error;
        sandbox = startSandbox(&error);
        if (!sandbox) {
            std::cerr << error << std::endl;
            return 2;
        }
        configText = withSandbox(configText.value_or("{}"), *sandbox);
    }

    channel::InProcessMessengerPair pair;
    system::SystemNavigator closer;
    closer.setPopHandler([] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });

    channel::MethodChannel hostChannel(kHostChannelName, pair.host());
    hostChannel.setMethodCallHandler([](channel::MethodCall call) -> QCoro::Task<channel::EncodableValue> {
        if (call.method == "receiveResult") {
            if (const auto *text = call.arguments.getIf<std::string>())
                std::cout << *text << std::endl;
        }
        co_return channel::EncodableValue();
    });

    auto run = runModule(pair.module(), closer);
    QQuickWindow *window = run->window();
    if (!window) {
        std::cerr << "the module's window could not be created" << std::endl;
        return 1;
    }
    window->resize(options->size);

    if (options->traceRoutes && run->navigator()) {
        auto print = [](navigation::Navigator::RouteChange change, const QString &name) {
            std::cerr << "route: " << navigation::Navigator::changeName(change).toStdString() << " "
                      << name.toStdString() << std::endl;
        };
        for (const auto &name : run->navigator()->names())
            print(navigation::Navigator::RouteChange::Push, name);
        QObject::connect(run->navigator(), &navigation::Navigator::routeChanged, print);
    }

    if (options->printFirstFrame) {
        auto printed = std::make_shared<bool>(false);
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [printed, &run] {
            if (*printed || !run->navigator() || run->navigator()->currentName().isEmpty())
                return;
            *printed = true;
            std::cerr << "first frame" << std::endl;
        });
    }

    if (configText)
        sendConfiguration(hostChannel, *configText);

    auto leave = [&run] { exitSDK(run->container()); };
    if (!options->screenshotPath.isEmpty()) {
        // Let the first page settle (config applied, images decoded, transitions finished).
        QTimer::singleShot(options->settleMs, &app, [&, leave] {
            const QImage image = window->grabWindow();
            if (image.isNull() || !image.save(options->screenshotPath))
                std::cerr << "cannot save " << options->screenshotPath.toStdString() << std::endl;
            leave();
        });
    }
    if (options->closeAfterMs >= 0)
        QTimer::singleShot(options->closeAfterMs, &app, leave);

    const int code = app.exec();
    run.reset();
    return code;
}
