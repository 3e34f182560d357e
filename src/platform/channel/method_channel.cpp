#include "platform/channel/method_channel.h"

namespace voqa::channel {

namespace {

// The reply for a handler that threw; a failure while encoding it is answered like any other.
QByteArray failureReply(const MethodCodec &codec, std::exception_ptr failure) {
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const PlatformException &e) {
            return codec.encodeErrorEnvelope(e.code, e.message, e.details, e.stacktrace);
        } catch (const MissingPluginException &) {
            return QByteArray();
        }
    } catch (const std::exception &e) {
        return codec.encodeErrorEnvelope("error", std::string(e.what()), {});
    } catch (...) {
        return codec.encodeErrorEnvelope("error", std::nullopt, {});
    }
}

// Parameters are taken by value: the frame must not refer to the handler slot, which may be replaced
// while a call is still being answered.
QCoro::Task<QByteArray> answerCall(MethodChannel::MethodCallHandler handler, const MethodCodec *codec,
                                   QByteArray message) {
    std::exception_ptr failure;
    try {
        MethodCall call = codec->decodeMethodCall(message);
        EncodableValue result = co_await handler(std::move(call));
        co_return codec->encodeSuccessEnvelope(result);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return failureReply(*codec, failure);
}

} // namespace

MethodChannel::MethodChannel(QString name, BinaryMessenger &messenger, const MethodCodec &codec)
    : m_name(std::move(name)), m_messenger(&messenger), m_codec(&codec) {}

QCoro::Task<EncodableValue> MethodChannel::invokeMethod(std::string method, EncodableValue arguments) const {
    // Copied before suspending: the channel object itself may be gone when the reply arrives.
    const MethodCodec *codec = m_codec;
    const QString channel = m_name;
    QByteArray request = codec->encodeMethodCall({method, std::move(arguments)});
    const QByteArray reply = co_await m_messenger->send(channel, std::move(request));
    if (reply.isEmpty())
        throw MissingPluginException("No implementation found for method " + method + " on channel " +
                                     channel.toStdString());
    co_return codec->decodeEnvelope(reply);
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) const {
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {});
        return;
    }
    const MethodCodec *codec = m_codec;
    m_messenger->setMessageHandler(m_name, [handler = std::move(handler), codec](QByteArray message) {
        return answerCall(handler, codec, std::move(message));
    });
}

} // namespace voqa::channel
