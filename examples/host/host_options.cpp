#include "host_options.h"

#include <QCommandLineParser>
#include <nlohmann/json.hpp>

namespace voqa {

std::optional<HostOptions> parseHostOptions(const QStringList &arguments, std::string *message) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Opens the movement-health module in a desktop window.");
    parser.addHelpOption();
    const QCommandLineOption config("config", "Configuration JSON sent as \"getResult\" (- for stdin).",
                                    "FILE");
    const QCommandLineOption sandbox("sandbox", "Start the sandbox backend and point the module at it.");
    const QCommandLineOption closeAfter("close-after", "Leave the module after MS milliseconds.", "MS");
    const QCommandLineOption screenshot("screenshot",
                                        "Save the window as PNG once the page settled, then leave.", "FILE");
    const QCommandLineOption size("size", "Window size (default 390x844).", "WxH");
    const QCommandLineOption trace("trace-routes", "Print every navigator change on stderr.");
    const QCommandLineOption firstFrame(
        "print-first-frame", "Print \"first frame\" on stderr when the first page is drawn (benchmarks).");
    parser.addOptions({config, sandbox, closeAfter, screenshot, size, trace, firstFrame});
    // The window-system options QGuiApplication takes out itself are known here too, so every mistake is
    // found before the application object, which needs a display, is made.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry"}) {
        QCommandLineOption qtOption(name, QString(), "value");
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    QCommandLineOption reverse("reverse");
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);
    const auto mistake = [&](const QString &reason) {
        *message = reason.toStdString() + "\n" + parser.helpText().toStdString();
        return std::nullopt;
    };
    if (!parser.parse(arguments))
        return mistake(parser.errorText());
    HostOptions o;
    if (parser.isSet("help") || parser.isSet("help-all")) {
        o.helpRequested = true;
        *message = parser.helpText().toStdString();
        return o;
    }
    o.configPath = parser.value(config);
    o.sandbox = parser.isSet(sandbox);
    o.traceRoutes = parser.isSet(trace);
    o.printFirstFrame = parser.isSet(firstFrame);
    o.screenshotPath = parser.value(screenshot);
    if (parser.isSet(closeAfter)) {
        bool ok = false;
        o.closeAfterMs = parser.value(closeAfter).toInt(&ok);
        if (!ok || o.closeAfterMs < 0)
            return mistake("--close-after needs a number of milliseconds");
    }
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split('x');
        bool okW = false, okH = false;
        if (parts.size() == 2)
            o.size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
        if (!okW || !okH || o.size.width() <= 0 || o.size.height() <= 0)
            return mistake("--size needs WIDTHxHEIGHT, e.g. 390x844");
    }
    return o;
}

std::string withSandbox(const std::string &config, const SandboxHandle &sandbox) {
    auto json = nlohmann::ordered_json::parse(config, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return config;
    if (!json.contains("apiBaseUrl"))
        json["apiBaseUrl"] = sandbox.baseUrl();
    if (!json.contains("apiKey"))
        json["apiKey"] = sandbox.apiKey();
    return json.dump();
}

} // namespace voqa
