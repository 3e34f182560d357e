#pragma once

#include "platform/channel/byte_buffer.h"
#include "platform/channel/encodable_value.h"

#include <QByteArray>
#include <QByteArrayView>

namespace voqa::channel {

// The standard binary message codec (type byte, then the value; sizes and numbers little-endian).
class StandardMessageCodec {
public:
    // Nesting deeper than this is refused both ways, so hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    static const StandardMessageCodec &instance();

    QByteArray encodeMessage(const EncodableValue &value) const;
    // Throws FormatException unless the bytes hold exactly one valid value.
    EncodableValue decodeMessage(QByteArrayView bytes) const;

    void writeValue(ByteWriter &writer, const EncodableValue &value) const;
    EncodableValue readValue(ByteReader &reader) const;

private:
    void writeValue(ByteWriter &writer, const EncodableValue &value, int depth) const;
    EncodableValue readValue(ByteReader &reader, int depth) const;
};

} // namespace voqa::channel
