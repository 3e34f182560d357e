#include "host_options.h"

#include "sandbox_backend/sandbox_thread.h"

namespace voqa {

namespace {

// The backend answers on a thread of its own: the media player can block the GUI thread while it opens
// a clip, and a backend on that thread could then not serve the clip it waits for.
class InProcessSandbox : public SandboxHandle {
public:
    std::string baseUrl() const override { return m_sandbox.baseUrlText().toStdString(); }
    std::string apiKey() const override { return sandbox::SandboxThread::apiKey().toStdString(); }

private:
    sandbox::SandboxThread m_sandbox;
};

} // namespace

std::unique_ptr<SandboxHandle> startSandbox(std::string *error) {
    try {
        auto sandbox = std::make_unique<InProcessSandbox>();
        if (sandbox->baseUrl().empty()) {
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
