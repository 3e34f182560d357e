/*
 * Encodes an EncodableValue as a type byte followed by its payload, and decodes such bytes back.
 * Lists and maps are handled by recursion, with a depth count that both directions cap at
 * kMaxDepth. The public writeValue and readValue start that count at zero and let other codecs put
 * several values into one buffer, while encodeMessage and decodeMessage wrap exactly one value and
 * refuse trailing bytes. Strings are checked as UTF-8 in both directions: the writer repairs bad
 * bytes and the reader rejects them. Every count read from the wire is checked against the bytes
 * left before anything is built from it.
 */
#include "platform/channel/standard_message_codec.h"

#include "platform/channel/channel_exceptions.h"

#include <QString>

namespace voqa::channel {

namespace {

enum Type : std::uint8_t {
    kNull = 0,
    kTrue = 1,
    kFalse = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat64 = 6,
    kString = 7,
    kUint8List = 8,
    kInt32List = 9,
    kInt64List = 10,
    kFloat64List = 11,
    kList = 12,
    kMap = 13,
    kFloat32List = 14,
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p++;
        if (c < 0x80)
            continue;
        int extra = 0;
        char32_t point = 0;
        char32_t minimum = 0;
        // A lead byte of the form 110xxxxx, 1110xxxx or 11110xxx starts a sequence with one, two
        // or three continuation bytes. Any other byte at or above 0x80, a stray continuation byte
        // included, ends the check with false.
        if ((c & 0xE0) == 0xC0) {
            extra = 1, point = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, point = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, point = c & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the buffer is refused here, before the loop below would
        // read past the end.
        if (end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (*p & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to point 0, which is below the
        // two-byte minimum of 0x80, so it is refused even though its bit patterns are well formed.
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
    }
    return true;
}

// Writes the type byte, then the element count, then padding so the elements start on a multiple
// of their own size. readTypedList reads in this same order, so the two must change together.
template <typename T> void writeTypedList(ByteWriter &writer, Type type, const std::vector<T> &list) {
    writer.writeByte(type);
    writer.writeSize(list.size());
    writer.alignTo(sizeof(T));
    for (T element : list)
        writer.writeScalar(element);
}

template <typename T> std::vector<T> readTypedList(ByteReader &reader) {
    const std::size_t count = reader.readSize();
    reader.alignTo(sizeof(T));
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. For example, an
    // int64 list claiming 3 elements with 20 bytes left fails because 20 / 8 is 2.
    if (count > reader.remaining() / sizeof(T))
        throw FormatException("Message corrupted: list size past the end");
    std::vector<T> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(reader.readScalar<T>());
    return list;
}

// Each element takes at least one byte, so a count above what is left cannot be honest.
std::size_t readElementCount(ByteReader &reader, std::size_t bytesPerElement) {
    const std::size_t count = reader.readSize();
    // With 10 bytes left, a map claiming 6 entries fails, since every entry needs a key and a
    // value and 10 / 2 is 5.
    if (count > reader.remaining() / bytesPerElement)
        throw FormatException("Message corrupted: collection size past the end");
    return count;
}

} // namespace

const StandardMessageCodec &StandardMessageCodec::instance() {
    // Built once on the first call and shared by every caller; the class has no data members to
    // differ between instances.
    static const StandardMessageCodec codec;
    return codec;
}

QByteArray StandardMessageCodec::encodeMessage(const EncodableValue &value) const {
    ByteWriter writer;
    writeValue(writer, value);
    return writer.bytes();
}

EncodableValue StandardMessageCodec::decodeMessage(QByteArrayView bytes) const {
    ByteReader reader(bytes);
    EncodableValue value = readValue(reader);
    // readValue stops after one value, so without this check a valid value followed by junk would
    // decode without complaint.
    if (!reader.atEnd())
        throw FormatException("Message corrupted: trailing bytes");
    return value;
}

void StandardMessageCodec::writeValue(ByteWriter &writer, const EncodableValue &value) const {
    writeValue(writer, value, 0);
}

EncodableValue StandardMessageCodec::readValue(ByteReader &reader) const {
    return readValue(reader, 0);
}

void StandardMessageCodec::writeValue(ByteWriter &writer, const EncodableValue &value, int depth) const {
    // Depth grows by one for each enclosing list or map, so a value inside 257 nested lists is
    // refused on write, just as the reader would refuse it.
    if (depth > kMaxDepth)
        throw FormatException("Value nested too deeply");
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writer.writeByte(kNull);
            } else if constexpr (std::is_same_v<T, bool>) {
                writer.writeByte(v ? kTrue : kFalse);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                writer.writeByte(kInt32);
                writer.writeScalar(v);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                writer.writeByte(kInt64);
                writer.writeScalar(v);
            } else if constexpr (std::is_same_v<T, double>) {
                writer.writeByte(kFloat64);
                // The double is padded to an 8-byte boundary after its type byte. readValue calls
                // alignTo(8) at the same point, so both sides skip identical padding.
                writer.alignTo(8);
                writer.writeScalar(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writer.writeByte(kString);
                const QByteArrayView bytes(v.data(), qsizetype(v.size()));
                if (isValidUtf8(bytes)) {
                    writer.writeSize(v.size());
                    writer.writeBytes(bytes);
                } else {
                    // The other end refuses a whole message over one string that is not UTF-8 (an
                    // error text quoting part of a sequence, say): such bytes go out as U+FFFD.
                    const QByteArray repaired = QString::fromUtf8(bytes).toUtf8();
                    // The size comes from the repaired bytes, not from v.size(), because each
                    // replacement character takes three bytes in UTF-8 and the length can change.
                    writer.writeSize(std::size_t(repaired.size()));
                    writer.writeBytes(repaired);
                }
            } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
                writer.writeByte(kUint8List);
                writer.writeSize(v.size());
                // Bytes need no alignment, so they are copied as one block rather than element by
                // element.
                writer.writeBytes(QByteArrayView(v.data(), qsizetype(v.size())));
            } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                writeTypedList(writer, kInt32List, v);
            } else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
                writeTypedList(writer, kInt64List, v);
            } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                writeTypedList(writer, kFloat64List, v);
            } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                writeTypedList(writer, kFloat32List, v);
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                writer.writeByte(kList);
                writer.writeSize(v.size());
                for (const EncodableValue &element : v)
                    writeValue(writer, element, depth + 1);
            } else {
                static_assert(std::is_same_v<T, EncodableMap>);
                writer.writeByte(kMap);
                writer.writeSize(v.size());
                // Keys and values alternate, each a full value with its own type byte, in the
                // map's iteration order.
                for (const auto &[key, element] : v) {
                    writeValue(writer, key, depth + 1);
                    writeValue(writer, element, depth + 1);
                }
            }
        },
        value.variant());
}

EncodableValue StandardMessageCodec::readValue(ByteReader &reader, int depth) const {
    if (depth > kMaxDepth)
        throw FormatException("Message nested too deeply");
    // The type byte picks the branch; padding for aligned types is skipped only after it, matching
    // the writer.
    const std::uint8_t type = reader.readByte();
    switch (type) {
    case kNull:
        return {};
    case kTrue:
        return true;
    case kFalse:
        return false;
    case kInt32:
        return reader.readScalar<std::int32_t>();
    case kInt64:
        return reader.readScalar<std::int64_t>();
    case kFloat64:
        reader.alignTo(8);
        return reader.readScalar<double>();
    case kString: {
        const QByteArrayView bytes = reader.readBytes(reader.readSize());
        // Unlike the writer, the reader does no repair: one invalid string fails the whole
        // message.
        if (!isValidUtf8(bytes))
            throw FormatException("Message corrupted: invalid UTF-8");
        return std::string(bytes.data(), std::size_t(bytes.size()));
    }
    case kUint8List: {
        const QByteArrayView bytes = reader.readBytes(reader.readSize());
        const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.data());
        return std::vector<std::uint8_t>(data, data + bytes.size());
    }
    case kInt32List:
        return readTypedList<std::int32_t>(reader);
    case kInt64List:
        return readTypedList<std::int64_t>(reader);
    case kFloat64List:
        return readTypedList<double>(reader);
    case kFloat32List:
        return readTypedList<float>(reader);
    case kList: {
        // Nothing is reserved up front: a count is only as honest as the elements that follow, and every
        // list open below this one could claim the same bytes, so the lists grow as elements arrive.
        const std::size_t count = readElementCount(reader, 1);
        EncodableList list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(readValue(reader, depth + 1));
        return list;
    }
    case kMap: {
        // Two bytes per entry is the least that a key plus a value can take.
        const std::size_t count = readElementCount(reader, 2);
        EncodableMap map;
        for (std::size_t i = 0; i < count; ++i) {
            // The key is read in its own statement so it comes off the wire before its value; as
            // two arguments of one call, their order of evaluation would be unspecified. A
            // repeated key keeps its last value, so the map can end with fewer entries than count.
            EncodableValue key = readValue(reader, depth + 1);
            map.insert_or_assign(std::move(key), readValue(reader, depth + 1));
        }
        return map;
    }
    default:
        // Any byte not listed above, such as 5 or anything above 14, ends decoding here.
        throw FormatException("Message corrupted: unknown type byte " + std::to_string(type));
    }
}

} // namespace voqa::channel
