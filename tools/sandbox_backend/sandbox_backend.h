#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace voqa::sandbox {

class LoopbackServer;
class MediaLibrary;
class SandboxStore;
struct Request;
struct Response;

// The module's REST backend over fixture data, for development and tests. It listens on 127.0.0.1
// only, answers every endpoint the module calls, keeps what clients post in memory, and serves small
// media files under /media/ (without the API key, as players and image loaders send none).
//
//     voqa::sandbox::SandboxBackend backend;            // built-in fixtures and media, key "sandbox-key"
//     const quint16 port = backend.listen(0);           // 0: the port could not be bound
//     const QString base = backend.baseUrlText();       // "http://127.0.0.1:<port>"
class SandboxBackend : public QObject {
    Q_OBJECT
public:
    static QString defaultApiKey();
    // The fixtures and media compiled into the library (resource paths).
    static QString builtInFixturesDir();
    static QString builtInMediaDir();

    // Empty arguments take the built-in fixtures, the default key and the built-in media. Throws
    // FixtureError (sandbox_store.h) when a fixture file is missing or inconsistent.
    explicit SandboxBackend(const QString &fixturesDir = {}, const QString &apiKey = {},
                            const QString &mediaDir = {}, QObject *parent = nullptr);
    ~SandboxBackend() override;

    // Starts listening on 127.0.0.1:`port` (0 picks a free port). Returns the bound port, or 0 when
    // it could not be bound. Call once.
    quint16 listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" without a trailing slash; empty before listen().
    QUrl baseUrl() const;
    QString baseUrlText() const;

    // Every request outside /media/ so far, in arrival order, as "METHOD /path?key=value&..." with the
    // query decoded and no headers: what a client asked for.
    const QStringList &seen() const { return m_seen; }
    // Every request under /media/ so far, in arrival order, as "METHOD /media/<name>", followed by its
    // Range header when it has one ("GET /media/clip.mp4 bytes=1024-"): what players and downloads fetched.
    const QStringList &mediaSeen() const { return m_mediaSeen; }

private:
    struct Routes;

    Response handle(const Request &request);
    Response route(const Request &request);

    QString m_apiKey;
    std::unique_ptr<SandboxStore> m_store;
    std::unique_ptr<Routes> m_routes;
    std::unique_ptr<MediaLibrary> m_media;
    LoopbackServer *m_server = nullptr;
    quint16 m_port = 0;
    QStringList m_seen;
    QStringList m_mediaSeen;
};

} // namespace voqa::sandbox
