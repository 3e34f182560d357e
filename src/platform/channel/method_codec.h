#pragma once

#include "platform/channel/channel_exceptions.h"
#include "platform/channel/encodable_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <string>

namespace voqa::channel {

struct MethodCall {
    std::string method;
    EncodableValue arguments;

    friend bool operator==(const MethodCall &, const MethodCall &) = default;
};

// Turns method calls and their replies (success or error envelopes) into bytes and back.
class MethodCodec {
public:
    virtual ~MethodCodec() = default;

    virtual QByteArray encodeMethodCall(const MethodCall &call) const = 0;
    // Throws FormatException for bytes that are not a method call.
    virtual MethodCall decodeMethodCall(QByteArrayView bytes) const = 0;

    virtual QByteArray encodeSuccessEnvelope(const EncodableValue &result) const = 0;
    virtual QByteArray
    encodeErrorEnvelope(const std::string &code, const std::optional<std::string> &message,
                        const EncodableValue &details,
                        const std::optional<std::string> &stacktrace = std::nullopt) const = 0;
    // The result of a success envelope; throws PlatformException for an error envelope and
    // FormatException for bytes that are neither.
    virtual EncodableValue decodeEnvelope(QByteArrayView bytes) const = 0;
};

} // namespace voqa::channel
