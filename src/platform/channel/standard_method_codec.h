#pragma once

#include "platform/channel/method_codec.h"
#include "platform/channel/standard_message_codec.h"

namespace voqa::channel {

// Method calls and envelopes over the standard message codec: a call is the method name then the
// arguments; a success envelope is byte 0 then the result; an error envelope is byte 1 then code,
// message, details and an optional stack trace.
class StandardMethodCodec final : public MethodCodec {
public:
    explicit StandardMethodCodec(const StandardMessageCodec &messageCodec = StandardMessageCodec::instance())
        : m_messageCodec(messageCodec) {}

    static const StandardMethodCodec &instance();

    QByteArray encodeMethodCall(const MethodCall &call) const override;
    MethodCall decodeMethodCall(QByteArrayView bytes) const override;
    QByteArray encodeSuccessEnvelope(const EncodableValue &result) const override;
    QByteArray
    encodeErrorEnvelope(const std::string &code, const std::optional<std::string> &message,
                        const EncodableValue &details,
                        const std::optional<std::string> &stacktrace = std::nullopt) const override;
    EncodableValue decodeEnvelope(QByteArrayView bytes) const override;

private:
    const StandardMessageCodec &m_messageCodec;
};

} // namespace voqa::channel
