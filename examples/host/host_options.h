#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

namespace voqa {

struct HostOptions {
    QString configPath;
    bool sandbox = false;
    int closeAfterMs = -1;
    QString screenshotPath;
    QSize size{390, 844};
    bool traceRoutes = false;
    bool printFirstFrame = false;
    int settleMs = 1500;
    // --help: print *message and stop, successfully.
    bool helpRequested = false;
};

// Parses the command line (the program's name first). On a mistake returns none with the reason and
// the usage text in *message; on --help returns options with helpRequested and the usage text in *message.
// Qt's own window-system options (-platform NAME, ...) are accepted and left for QGuiApplication. Needs
// no application object, so it can run before a display is opened.
std::optional<HostOptions> parseHostOptions(const QStringList &arguments, std::string *message);

// The sandbox backend started in this process.
struct SandboxHandle {
    virtual ~SandboxHandle() = default;
    virtual std::string baseUrl() const = 0;
    virtual std::string apiKey() const = 0;
};
std::unique_ptr<SandboxHandle> startSandbox(std::string *error);

// The configuration with "apiBaseUrl" and "apiKey" of the sandbox filled in where it gives none.
// Text that is not a JSON object is passed on unchanged (the module answers it with its error).
std::string withSandbox(const std::string &config, const SandboxHandle &sandbox);

} // namespace voqa
