#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

namespace voqa::sandbox {

class SandboxBackend;

// The sandbox backend with its built-in fixtures and key, on a loopback port and a thread of its own: a
// client that blocks its thread while a media player opens a clip (as the module's UI thread may) still
// gets the clip served.
class SandboxThread {
public:
    // Throws what the backend throws (a broken fixture).
    SandboxThread();
    ~SandboxThread();
    SandboxThread(const SandboxThread &) = delete;
    SandboxThread &operator=(const SandboxThread &) = delete;

    // Empty when no loopback port could be bound.
    QString baseUrlText() const { return m_baseUrl; }
    static QString apiKey();

private:
    template <typename F> void onThread(F &&work);

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<SandboxBackend> m_backend;
    QString m_baseUrl;
};

} // namespace voqa::sandbox
