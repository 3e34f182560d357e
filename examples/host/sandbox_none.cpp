#include "host_options.h"

namespace voqa {

std::unique_ptr<SandboxHandle> startSandbox(std::string *error) {
    *error = "--sandbox: the sandbox backend is not available in this build";
    return nullptr;
}

} // namespace voqa
