// The sandbox backend as a library voqa-host loads when it is asked for (--sandbox): a host that does not
// use it maps none of its libraries (the HTTP server, WebSockets) at start-up.
#include "host_options.h"

#include "sandbox_backend/sandbox_thread.h"

namespace {

// The backend answers on a thread of its own: the media player can block the GUI thread while it opens
// a clip, and a backend on that thread could then not serve the clip it waits for.
class InProcessSandbox : public voqa::SandboxHandle {
public:
    std::string baseUrl() const override { return m_sandbox.baseUrlText().toStdString(); }
    std::string apiKey() const override { return voqa::sandbox::SandboxThread::apiKey().toStdString(); }

private:
    voqa::sandbox::SandboxThread m_sandbox;
};

} // namespace

// The backend started on a free loopback port, or null with the reason in *error. The caller owns it.
extern "C" Q_DECL_EXPORT voqa::SandboxHandle *voqa_host_start_sandbox(std::string *error) {
    try {
        auto sandbox = std::make_unique<InProcessSandbox>();
        if (sandbox->baseUrl().empty()) {
            *error = "--sandbox: no free loopback port for the sandbox backend";
            return nullptr;
        }
        return sandbox.release();
    } catch (const std::exception &e) {
        *error = std::string("--sandbox: ") + e.what();
        return nullptr;
    }
}
