#pragma once

#include "platform/channel/binary_messenger.h"
#include "platform/channel/channel_exceptions.h"
#include "platform/channel/standard_method_codec.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace voqa::channel {

// A named channel for method calls over a messenger. The messenger and the codec must outlive every
// call and every handler installed through the channel.
class MethodChannel {
public:
    // A handler's result becomes a success reply. Throwing PlatformException answers with its code,
    // message and details; MissingPluginException answers "not handled"; any other exception answers
    // with the code "error" and the exception's text as message. Each call runs on its own copy of
    // the handler, so a coroutine lambda's captures stay alive until its call is answered.
    using MethodCallHandler = std::function<QCoro::Task<EncodableValue>(MethodCall call)>;

    MethodChannel(QString name, BinaryMessenger &messenger,
                  const MethodCodec &codec = StandardMethodCodec::instance());

    const QString &name() const { return m_name; }
    const MethodCodec &codec() const { return *m_codec; }
    BinaryMessenger &messenger() const { return *m_messenger; }

    // The result of the other side's handler. Throws PlatformException for an error reply,
    // MissingPluginException when nothing handles the call and FormatException for a malformed reply.
    QCoro::Task<EncodableValue> invokeMethod(std::string method, EncodableValue arguments = {}) const;

    // Replaces the handler of calls arriving on this channel; an empty handler removes it.
    void setMethodCallHandler(MethodCallHandler handler) const;

private:
    QString m_name;
    BinaryMessenger *m_messenger;
    const MethodCodec *m_codec;
};

} // namespace voqa::channel
