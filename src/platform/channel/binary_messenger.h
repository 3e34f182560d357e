#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace voqa::channel {

// Carries encoded messages between the module and its host, one handler per channel name.
class BinaryMessenger {
public:
    // Answers one incoming message; an empty reply means "not handled".
    using MessageHandler = std::function<QCoro::Task<QByteArray>(QByteArray message)>;

    virtual ~BinaryMessenger() = default;

    // Completes with the other side's reply, or an empty one when nothing there handles the channel.
    virtual QCoro::Task<QByteArray> send(QString channel, QByteArray message) = 0;
    // Replaces the handler of the channel; an empty handler removes it.
    virtual void setMessageHandler(const QString &channel, MessageHandler handler) = 0;
};

} // namespace voqa::channel
