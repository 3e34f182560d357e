// Bytes from the host: a message, a method call and a reply envelope, each decoded by the standard codecs.
#include "platform/channel/channel_exceptions.h"
#include "platform/channel/standard_message_codec.h"
#include "platform/channel/standard_method_codec.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace voqa::channel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const EncodableValue value = StandardMessageCodec::instance().decodeMessage(bytes);
        // Ordering is what map keys rely on: it must be reflexive, and it walks the whole value.
        if (compare(value, value) != 0)
            std::abort();
        // What was read must write back to bytes that read as the same value.
        const QByteArray again = StandardMessageCodec::instance().encodeMessage(value);
        if (StandardMessageCodec::instance().encodeMessage(
                StandardMessageCodec::instance().decodeMessage(again)) != again)
            std::abort();
    } catch (const FormatException &) {
    }
    try {
        StandardMethodCodec::instance().decodeMethodCall(bytes);
    } catch (const FormatException &) {
    }
    try {
        StandardMethodCodec::instance().decodeEnvelope(bytes);
    } catch (const FormatException &) {
    } catch (const PlatformException &) {
    }
    return 0;
}
