#pragma once

// A slow network between a client and a loopback server: a TCP proxy on a thread of its own that holds
// every byte for half the round trip in each direction and lets no more through than the link's rate.
#include <QByteArray>
#include <QObject>
#include <QThread>
#include <QtGlobal>

namespace voqa::bench {

class ThrottledLink {
public:
    // Forwards connections to 127.0.0.1:targetPort over a link of bitsPerSecond and roundTripMs.
    ThrottledLink(quint16 targetPort, qint64 bitsPerSecond, int roundTripMs);
    ~ThrottledLink();
    ThrottledLink(const ThrottledLink &) = delete;
    ThrottledLink &operator=(const ThrottledLink &) = delete;

    quint16 port() const { return m_port; }

private:
    QThread m_thread;
    QObject *m_proxy = nullptr; // lives on m_thread
    quint16 m_port = 0;
};

} // namespace voqa::bench
