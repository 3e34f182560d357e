/*
 * Frames method calls and reply envelopes as consecutive values of the referenced
 * StandardMessageCodec, written into one buffer with no outer length or list. Decoding reads the
 * values back in the same order, checks the types of the name, code, message and stack trace, and
 * refuses trailing bytes. decodeEnvelope returns only for a success envelope; a well-formed error
 * envelope always ends in a thrown PlatformException carrying its fields.
 */
#include "platform/channel/standard_method_codec.h"

#include "platform/channel/channel_exceptions.h"

namespace voqa::channel {

namespace {

constexpr std::uint8_t kSuccess = 0;
constexpr std::uint8_t kError = 1;

void requireEnd(const ByteReader &reader) {
    if (!reader.atEnd())
        throw FormatException("Message corrupted: trailing bytes");
}

// Null maps to no text and a string maps to itself; any other type is a format error naming the
// field.
std::optional<std::string> optionalText(const EncodableValue &value, const char *what) {
    if (value.isNull())
        return std::nullopt;
    if (const auto *text = value.getIf<std::string>())
        return *text;
    throw FormatException(std::string("Invalid envelope: ") + what + " is not a string");
}

// The write-side counterpart of optionalText: absent text goes out as null, never as an empty
// string.
EncodableValue nullableText(const std::optional<std::string> &text) {
    return text ? EncodableValue(*text) : EncodableValue();
}

} // namespace

const StandardMethodCodec &StandardMethodCodec::instance() {
    static const StandardMethodCodec codec;
    return codec;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call) const {
    ByteWriter writer;
    // The name goes out as a string value with its own type byte, which lets decodeMethodCall
    // reject any other type.
    m_messageCodec.writeValue(writer, call.method);
    m_messageCodec.writeValue(writer, call.arguments);
    return writer.bytes();
}

MethodCall StandardMethodCodec::decodeMethodCall(QByteArrayView bytes) const {
    ByteReader reader(bytes);
    EncodableValue method = m_messageCodec.readValue(reader);
    auto *name = method.getIf<std::string>();
    if (!name)
        throw FormatException("Invalid method call: the method name is not a string");
    // The name is moved out of the decoded variant; the arguments may be any value, null included.
    MethodCall call{std::move(*name), m_messageCodec.readValue(reader)};
    requireEnd(reader);
    return call;
}

QByteArray StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue &result) const {
    ByteWriter writer;
    writer.writeByte(kSuccess);
    m_messageCodec.writeValue(writer, result);
    return writer.bytes();
}

QByteArray StandardMethodCodec::encodeErrorEnvelope(const std::string &code,
                                                    const std::optional<std::string> &message,
                                                    const EncodableValue &details,
                                                    const std::optional<std::string> &stacktrace) const {
    ByteWriter writer;
    writer.writeByte(kError);
    m_messageCodec.writeValue(writer, code);
    m_messageCodec.writeValue(writer, nullableText(message));
    m_messageCodec.writeValue(writer, details);
    // Without a stack trace nothing is written at all, and decodeEnvelope tells the two shapes
    // apart only by whether bytes remain after the details.
    if (stacktrace)
        m_messageCodec.writeValue(writer, *stacktrace);
    return writer.bytes();
}

EncodableValue StandardMethodCodec::decodeEnvelope(QByteArrayView bytes) const {
    ByteReader reader(bytes);
    const std::uint8_t kind = reader.readByte();
    if (kind == kSuccess) {
        EncodableValue result = m_messageCodec.readValue(reader);
        requireEnd(reader);
        return result;
    }
    if (kind != kError)
        throw FormatException("Invalid envelope: unknown kind " + std::to_string(kind));
    EncodableValue code = m_messageCodec.readValue(reader);
    auto *codeText = code.getIf<std::string>();
    if (!codeText)
        throw FormatException("Invalid envelope: error code is not a string");
    std::optional<std::string> message = optionalText(m_messageCodec.readValue(reader), "error message");
    EncodableValue details = m_messageCodec.readValue(reader);
    std::optional<std::string> stacktrace;
    if (!reader.atEnd())
        stacktrace = optionalText(m_messageCodec.readValue(reader), "stack trace");
    // This check matters only when a stack trace was read; any bytes after the stack trace are
    // still a format error.
    requireEnd(reader);
    throw PlatformException(std::move(*codeText), std::move(message), std::move(details),
                            std::move(stacktrace));
}

} // namespace voqa::channel
