#include "platform/channel/byte_buffer.h"

#include "platform/channel/channel_exceptions.h"

#include <limits>

namespace voqa::channel {

namespace {

constexpr std::uint8_t kTwoByteSize = 254;
constexpr std::uint8_t kFourByteSize = 255;

} // namespace

void ByteWriter::writeSize(std::size_t size) {
    if (size < kTwoByteSize) {
        writeByte(std::uint8_t(size));
    } else if (size <= std::numeric_limits<std::uint16_t>::max()) {
        writeByte(kTwoByteSize);
        writeScalar(std::uint16_t(size));
    } else if (size <= std::numeric_limits<std::uint32_t>::max()) {
        writeByte(kFourByteSize);
        writeScalar(std::uint32_t(size));
    } else {
        throw FormatException("Value too large to encode");
    }
}

void ByteWriter::alignTo(std::size_t alignment) {
    while (std::size_t(m_bytes.size()) % alignment != 0)
        writeByte(0);
}

std::uint8_t ByteReader::readByte() {
    return std::uint8_t(readBytes(1)[0]);
}

QByteArrayView ByteReader::readBytes(std::size_t count) {
    if (count > remaining())
        throw FormatException("Message corrupted: read past the end");
    QByteArrayView part = m_bytes.sliced(qsizetype(m_position), qsizetype(count));
    m_position += count;
    return part;
}

std::size_t ByteReader::readSize() {
    const std::uint8_t first = readByte();
    if (first < kTwoByteSize)
        return first;
    if (first == kTwoByteSize)
        return readScalar<std::uint16_t>();
    return readScalar<std::uint32_t>();
}

void ByteReader::alignTo(std::size_t alignment) {
    const std::size_t misaligned = m_position % alignment;
    if (misaligned != 0)
        readBytes(alignment - misaligned);
}

} // namespace voqa::channel
