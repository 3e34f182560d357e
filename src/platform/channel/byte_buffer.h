#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <cstddef>
#include <cstdint>

namespace voqa::channel {

// Appends little-endian values; alignment is counted from the start of the buffer.
class ByteWriter {
public:
    void writeByte(std::uint8_t byte) { m_bytes.append(char(byte)); }
    void writeBytes(QByteArrayView bytes) { m_bytes.append(bytes); }
    void writeSize(std::size_t size);
    void alignTo(std::size_t alignment);

    template <typename T> void writeScalar(T value) {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        m_bytes.append(raw, sizeof(T));
    }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads what ByteWriter wrote; every read past the end throws FormatException.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    std::uint8_t readByte();
    QByteArrayView readBytes(std::size_t count);
    std::size_t readSize();
    void alignTo(std::size_t alignment);

    template <typename T> T readScalar() { return qFromLittleEndian<T>(readBytes(sizeof(T)).data()); }

    std::size_t remaining() const { return std::size_t(m_bytes.size()) - m_position; }
    bool atEnd() const { return remaining() == 0; }

private:
    QByteArrayView m_bytes;
    std::size_t m_position = 0;
};

} // namespace voqa::channel
