#include "host_options.h"

#include <QCoreApplication>
#include <QLibrary>

namespace voqa {

std::unique_ptr<SandboxHandle> startSandbox(std::string *error) {
    // Loaded once and kept: the backend's code runs until the process ends.
    static QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/voqa-host-sandbox"));
    using Start = SandboxHandle *(*)(std::string *);
    const auto start = reinterpret_cast<Start>(library.resolve("voqa_host_start_sandbox"));
    if (!start) {
        *error = "--sandbox: the sandbox backend is not available in this build (" +
                 library.errorString().toStdString() + ")";
        return nullptr;
    }
    return std::unique_ptr<SandboxHandle>(start(error));
}

} // namespace voqa
