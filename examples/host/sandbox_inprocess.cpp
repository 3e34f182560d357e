#include "host_options.h"

#include <QThread>
#include <exception>

#include "sandbox_backend/sandbox_backend.h"
#include "sandbox_backend/sandbox_store.h"

namespace voqa {

namespace {

// The backend answers on a thread of its own: the media player can block the GUI thread while it opens
// a clip, and a backend on that thread could then not serve the clip it waits for.
class InProcessSandbox : public SandboxHandle {
public:
    InProcessSandbox() {
        m_thread.setObjectName("sandbox-backend");
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }

    ~InProcessSandbox() override {
        onThread([this] { m_backend.reset(); });
        m_thread.quit();
        m_thread.wait();
    }

    // Throws what the backend throws (a broken fixture).
    bool start() {
        std::exception_ptr failure;
        onThread([&] {
            try {
                m_backend = std::make_unique<sandbox::SandboxBackend>();
                if (m_backend->listen(0) != 0)
                    m_baseUrl = m_backend->baseUrlText().toStdString();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
        return !m_baseUrl.empty();
    }

    std::string baseUrl() const override { return m_baseUrl; }
    std::string apiKey() const override { return sandbox::SandboxBackend::defaultApiKey().toStdString(); }

private:
    template <typename F> void onThread(F &&work) {
        QMetaObject::invokeMethod(&m_context, std::forward<F>(work), Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<sandbox::SandboxBackend> m_backend;
    std::string m_baseUrl;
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
