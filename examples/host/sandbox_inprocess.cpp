#include "host_options.h"

#include "sandbox_backend/sandbox_backend.h"
#include "sandbox_backend/sandbox_store.h"

namespace voqa {

namespace {

class InProcessSandbox : public SandboxHandle {
public:
    InProcessSandbox() : m_backend() {}
    bool start() { return m_backend.listen(0) != 0; }
    std::string baseUrl() const override { return m_backend.baseUrlText().toStdString(); }
    std::string apiKey() const override { return sandbox::SandboxBackend::defaultApiKey().toStdString(); }

private:
    sandbox::SandboxBackend m_backend;
};

} // namespace

std::unique_ptr<SandboxHandle> startSandbox(std::string *error) {
    try {
        auto sandbox = std::make_unique<InProcessSandbox>();
        if (!sandbox->start()) {
            *error = "--sandbox: no free loopback port for the sandbox backend";
            return nullptr;
        }
        return sandbox;
    } catch (const std::exception &e) {
        *error = std::string("--sandbox: ") + e.what();
        return nullptr;
    }
}

} // namespace voqa
