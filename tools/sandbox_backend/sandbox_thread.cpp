/*
 * Builds, serves and destroys the sandbox backend entirely on its own thread, waiting on each
 * step; a construction failure stops the thread before being rethrown.
 */
#include "sandbox_thread.h"

#include "sandbox_backend.h"

#include <exception>

namespace voqa::sandbox {

template <typename F> void SandboxThread::onThread(F &&work) {
    // The caller waits until `work` finishes on the sandbox thread, so calling this from that
    // thread would deadlock.
    QMetaObject::invokeMethod(&m_context, std::forward<F>(work), Qt::BlockingQueuedConnection);
}

SandboxThread::SandboxThread() {
    m_thread.setObjectName("sandbox-backend");
    m_context.moveToThread(&m_thread);
    m_thread.start();
    std::exception_ptr failure;
    onThread([&] {
        try {
            m_backend = std::make_unique<SandboxBackend>();
            // Port zero lets the system pick; a zero result means nothing was bound, leaving the
            // base URL empty.
            if (m_backend->listen(0) != 0)
                m_baseUrl = m_backend->baseUrlText();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) {
        m_thread.quit();
        m_thread.wait();
        std::rethrow_exception(failure);
    }
}

SandboxThread::~SandboxThread() {
    // The backend is destroyed on the thread that created it, before that thread stops.
    onThread([this] { m_backend.reset(); });
    m_thread.quit();
    m_thread.wait();
}

QString SandboxThread::apiKey() {
    return SandboxBackend::defaultApiKey();
}

} // namespace voqa::sandbox
