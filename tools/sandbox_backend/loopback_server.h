#pragma once

#include "http_exchange.h"

#include <QAbstractHttpServer>

namespace voqa::sandbox {

// A plain HTTP/1.1 server on 127.0.0.1 that hands every request to one handler. QHttpServer's router
// is not used: the backend matches paths itself so it can answer 401, 404 and 405 in its own envelope.
class LoopbackServer final : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit LoopbackServer(Handler handler, QObject *parent = nullptr);

    // The bound port, or 0 when the port could not be bound.
    quint16 listenLoopback(quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Handler m_handler;
};

} // namespace voqa::sandbox
