#pragma once

// The sandbox backend in this process on a free loopback port, with its built-in key and its built-in data
// or the fixtures of `fixturesDir`.

#include "sandbox_backend/sandbox_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace voqa::test {

class SandboxServer {
public:
    explicit SandboxServer(const QString &fixturesDir = {}) : m_backend(fixturesDir) {
        if (m_backend.listen(0) == 0)
            ADD_FAILURE() << "the sandbox backend could not listen on a loopback port";
    }

    // Tests start with ASSERT_TRUE(sandbox.listening()).
    bool listening() const { return m_backend.port() != 0; }
    std::string baseUrl() const { return m_backend.baseUrlText().toStdString(); }
    static std::string apiKey() { return sandbox::SandboxBackend::defaultApiKey().toStdString(); }
    // The requests the backend answered so far, outside its media ("GET /api/v1/...?key=value").
    const QStringList &seen() const { return m_backend.seen(); }
    // How many times the media file `name` was fetched from its start. A player that pauses a stream asks
    // for the rest of it with a byte range later on; that is not a fetch of the file again.
    int mediaRequests(const QString &name) const {
        const QString whole = "GET /media/" + name;
        return int(std::count_if(
            m_backend.mediaSeen().begin(), m_backend.mediaSeen().end(),
            [&](const QString &seen) { return seen == whole || seen.startsWith(whole + " bytes=0-"); }));
    }
    QString mediaUrl(const QString &name) const { return m_backend.baseUrlText() + "/media/" + name; }

private:
    sandbox::SandboxBackend m_backend;
};

} // namespace voqa::test
