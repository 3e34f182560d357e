#include "platform/channel/in_process_messenger.h"

#include <QCoreApplication>
#include <QHash>
#include <coroutine>

namespace voqa::channel {

namespace {

// Suspends until the event loop's next turn, as a real platform channel would.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) const {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return false;
        QMetaObject::invokeMethod(
            app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        return true;
    }
    void await_resume() const noexcept {}
};

} // namespace

struct InProcessMessengerPair::Link {
    QHash<QString, BinaryMessenger::MessageHandler> handlers[2];
    bool open = true;
};

class InProcessMessengerPair::Endpoint final : public BinaryMessenger {
public:
    Endpoint(std::shared_ptr<Link> link, int side) : m_link(std::move(link)), m_side(side) {}

    QCoro::Task<QByteArray> send(QString channel, QByteArray message) override {
        // The frame keeps the link, so a send outliving the pair still finishes (with no reply).
        std::shared_ptr<Link> link = m_link;
        const int peer = 1 - m_side;
        co_await NextTurn{};
        MessageHandler handler = link->open ? link->handlers[peer].value(channel) : MessageHandler();
        if (!handler)
            co_return QByteArray();
        QByteArray reply;
        try {
            reply = co_await handler(std::move(message));
        } catch (...) {
            // A handler that fails below the method-channel layer is treated as no handler.
        }
        co_return reply;
    }

    void setMessageHandler(const QString &channel, MessageHandler handler) override {
        if (handler)
            m_link->handlers[m_side].insert(channel, std::move(handler));
        else
            m_link->handlers[m_side].remove(channel);
    }

private:
    std::shared_ptr<Link> m_link;
    int m_side;
};

InProcessMessengerPair::InProcessMessengerPair()
    : m_link(std::make_shared<Link>()), m_host(std::make_unique<Endpoint>(m_link, 0)),
      m_module(std::make_unique<Endpoint>(m_link, 1)) {}

InProcessMessengerPair::~InProcessMessengerPair() {
    m_link->open = false;
    m_link->handlers[0].clear();
    m_link->handlers[1].clear();
}

BinaryMessenger &InProcessMessengerPair::host() {
    return *m_host;
}

BinaryMessenger &InProcessMessengerPair::module() {
    return *m_module;
}

} // namespace voqa::channel
