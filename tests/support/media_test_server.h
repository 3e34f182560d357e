#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QObject>
#include <QString>
#include <QThread>
#include <optional>

namespace voqa::test {

// A loopback HTTP server for media tests. Every resource sits at "/<name>"; the server counts requests per
// name and honours byte ranges (unless a resource says otherwise), so players can seek and loop over it.
class MediaTestServer : public QObject {
public:
    struct Resource {
        QByteArray body;
        QByteArray mimeType = "application/octet-stream";
        int status = 200;
        std::optional<qint64> declaredLength{}; // send this Content-Length, then the body, then hang up
        int chunkSize = 0;                      // > 0: send the body in chunks ...
        int chunkIntervalMs = 0;                // ... this far apart
        bool byteRanges = true;                 // false: a server that ignores Range and never offers it
    };

    MediaTestServer();

    void put(const QString &name, Resource resource);
    void putFile(const QString &name, const QString &path, const QByteArray &mimeType);
    QString url(const QString &nameWithQuery) const;
    int requests(const QString &name) const { return m_requests.value(name); }
    // Requests for name that asked for a byte range.
    int rangeRequests(const QString &name) const { return m_rangeRequests.value(name); }
    int totalRequests() const;
    // Body bytes written so far for a slowly streamed resource.
    qint64 bytesStreamed(const QString &name) const { return m_streamed.value(name); }
    quint16 port() const { return m_port; }

private:
    void respond(const QString &name, const QHttpServerRequest &request, QHttpServerResponder &&responder);

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Resource> m_resources;
    QHash<QString, int> m_requests;
    QHash<QString, int> m_rangeRequests;
    QHash<QString, qint64> m_streamed;
};

// A MediaTestServer on a thread of its own, for clients whose thread must be free of the server's work (or
// is kept busy on purpose). Every call runs on the server's thread and waits for it.
class MediaServerThread {
public:
    MediaServerThread();
    ~MediaServerThread();
    MediaServerThread(const MediaServerThread &) = delete;
    MediaServerThread &operator=(const MediaServerThread &) = delete;

    void put(const QString &name, MediaTestServer::Resource resource);
    QString url(const QString &nameWithQuery) const;
    int requests(const QString &name) const;
    qint64 bytesStreamed(const QString &name) const;

private:
    template <typename F> auto onServerThread(F &&call) const;

    QThread *m_thread;
    QObject *m_anchor; // lives on m_thread
    MediaTestServer *m_server = nullptr;
};

// The bytes of a test fixture under tests/fixtures/media.
QByteArray fixture(const QString &name);
QString fixturePath(const QString &name);

} // namespace voqa::test
