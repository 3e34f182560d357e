/*
 * Runs a TCP proxy that imitates a slow link. Each accepted client gets its own socket to the
 * target port. Bytes read in either direction are cut into slices and stamped with the time the
 * link would finish carrying them, plus half the round trip. A one-millisecond timer writes every
 * due slice. The public ThrottledLink builds the proxy on its own thread and waits until it is
 * listening.
 */
#include "throttled_link.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <stdexcept>

namespace voqa::bench {

namespace {

// Data is scheduled in pieces of this size: 10 000 bytes read at once become slices of 4096, 4096
// and 1808 bytes.
constexpr qint64 kSliceBytes = 4096;

// One direction of the link: bytes leave in order, each slice when the link has carried the ones before it
// at its rate, plus the one-way delay.
struct Direction {
    // A QPointer, so a slice for a socket that is gone by its due time is dropped.
    struct Slice {
        qint64 dueNs;
        QPointer<QTcpSocket> to;
        QByteArray bytes; // empty: close `to`
    };
    // The time the link finishes the last slice queued so far; a new slice starts no earlier.
    qint64 freeAtNs = 0;
    std::deque<Slice> queue;
};

class Proxy : public QObject {
public:
    // At 20 000 000 bit/s, nsPerByte is 400, so a 4096-byte slice takes about 1.64 ms. A 40 ms
    // round trip gives 20 ms one way.
    Proxy(quint16 targetPort, qint64 bitsPerSecond, int roundTripMs)
        : m_target(targetPort), m_nsPerByte(8e9 / double(bitsPerSecond)),
          m_oneWayNs(qint64(roundTripMs) * 1'000'000 / 2) {
        m_clock.start();
        m_pump.setTimerType(Qt::PreciseTimer);
        m_pump.setInterval(1);
        connect(&m_pump, &QTimer::timeout, this, [this] {
            pump(m_up);
            pump(m_down);
        });
        m_pump.start();
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                accept(client);
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            throw std::runtime_error("the link cannot listen on loopback");
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept(QTcpSocket *client) {
        // Parented to the client, so it goes when the client goes.
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, m_target);
        connect(client, &QTcpSocket::readyRead, this, [=, this] { carry(m_up, client, server); });
        connect(server, &QTcpSocket::readyRead, this, [=, this] { carry(m_down, server, client); });
        // A close is queued as an empty slice behind the bytes already in flight, so the peer gets
        // them all before it closes.
        connect(client, &QTcpSocket::disconnected, this, [=, this] { enqueue(m_up, server, {}); });
        connect(server, &QTcpSocket::disconnected, this, [=, this] { enqueue(m_down, client, {}); });
    }
    void carry(Direction &direction, QTcpSocket *from, QTcpSocket *to) {
        const QByteArray data = from->readAll();
        for (qint64 at = 0; at < data.size(); at += kSliceBytes)
            enqueue(direction, to, data.mid(at, kSliceBytes));
    }
    void enqueue(Direction &direction, QTcpSocket *to, QByteArray bytes) {
        const qint64 now = m_clock.nsecsElapsed();
        // From an idle link at 0 ns, a 4096-byte slice ends at 1 638 400 ns and is due at 21 638
        // 400 ns. A second slice queued at once starts at 1 638 400 ns.
        const qint64 start = std::max(now, direction.freeAtNs);
        direction.freeAtNs = start + qint64(double(bytes.size()) * m_nsPerByte);
        direction.queue.push_back({direction.freeAtNs + m_oneWayNs, to, std::move(bytes)});
    }
    void pump(Direction &direction) {
        const qint64 now = m_clock.nsecsElapsed();
        // freeAtNs never falls and the delay is fixed, so due times rise along the queue and the
        // first slice not yet due ends the pass.
        while (!direction.queue.empty() && direction.queue.front().dueNs <= now) {
            Direction::Slice slice = std::move(direction.queue.front());
            direction.queue.pop_front();
            if (!slice.to)
                continue;
            if (slice.bytes.isEmpty())
                slice.to->disconnectFromHost();
            else // a socket still connecting keeps the bytes until it is connected
                slice.to->write(slice.bytes);
        }
    }

    QTcpServer m_server;
    quint16 m_target;
    double m_nsPerByte;
    qint64 m_oneWayNs;
    QElapsedTimer m_clock;
    QTimer m_pump;
    Direction m_up;
    Direction m_down;
};

} // namespace

ThrottledLink::ThrottledLink(quint16 targetPort, qint64 bitsPerSecond, int roundTripMs) {
    m_thread.setObjectName(QStringLiteral("throttled link"));
    m_thread.start();
    auto *anchor = new QObject;
    anchor->moveToThread(&m_thread);
    // The proxy is made inside a call on the link thread, so it belongs to that thread. The
    // blocking call waits, which keeps the captured references valid and sets m_proxy and m_port
    // before the constructor returns.
    QMetaObject::invokeMethod(
        anchor,
        [&] {
            auto *proxy = new Proxy(targetPort, bitsPerSecond, roundTripMs);
            m_proxy = proxy;
            m_port = proxy->port();
        },
        Qt::BlockingQueuedConnection);
    // Deleted by the link thread's event loop, where it now lives.
    anchor->deleteLater();
}

ThrottledLink::~ThrottledLink() {
    m_proxy->deleteLater(); // on its own thread, before that thread ends
    m_thread.quit();
    m_thread.wait();
}

} // namespace voqa::bench
