#include "platform/channel/standard_message_codec.h"
#include "platform/channel/standard_method_codec.h"

#include <gtest/gtest.h>

using namespace voqa::channel;

namespace {

QByteArray hex(const char *text) {
    return QByteArray::fromHex(text);
}

QByteArray textBytes(std::size_t length, char fill) {
    return QByteArray(qsizetype(length), fill);
}

} // namespace

TEST(StandardMessageCodec, EncodesTheWellKnownBytes) {
    struct Case {
        const char *label;
        EncodableValue value;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"null", EncodableValue(), hex("00")},
        {"true", true, hex("01")},
        {"false", false, hex("02")},
        {"int32", 1, hex("0301000000")},
        {"negative int32", -2, hex("03feffffff")},
        {"int64", std::int64_t(0x0102030405060708), hex("040807060504030201")},
        {"float64 padded to 8 from the start", 1.0,
         hex("06"
             "00000000000000"
             "000000000000f03f")},
        {"text", "hello", hex("070568656c6c6f")},
        {"two-byte size", std::string(254, 'a'), hex("07fefe00") + textBytes(254, 'a')},
        {"four-byte size", std::string(65536, 'b'), hex("07ff00000100") + textBytes(65536, 'b')},
        {"byte list", std::vector<std::uint8_t>{1, 255}, hex("080201ff")},
        {"int32 list aligned 4", std::vector<std::int32_t>{1, 2},
         hex("0902000001000000"
             "02000000")},
        {"int64 list aligned 8", std::vector<std::int64_t>{3},
         hex("0a01000000000000"
             "0300000000000000")},
        {"float64 list aligned 8", std::vector<double>{1.0},
         hex("0b01000000000000"
             "000000000000f03f")},
        {"float32 list aligned 4", std::vector<float>{1.0f},
         hex("0e010000"
             "0000803f")},
        {"list with float64 after a prefix", EncodableList{true, 1.0},
         hex("0c02010600000000"
             "000000000000f03f")},
        {"map", EncodableMap{{"a", 1}},
         hex("0d0107016103"
             "01000000")},
    };
    const auto &codec = StandardMessageCodec::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(codec.encodeMessage(c.value).toHex(), c.bytes.toHex());
        EXPECT_EQ(codec.decodeMessage(c.bytes), c.value);
    }
}

TEST(StandardMethodCodec, EncodesTheWellKnownBytes) {
    const auto &codec = StandardMethodCodec::instance();
    EXPECT_EQ(codec.encodeMethodCall({"getResult", "{}"}).toHex(), hex("0709676574526573756c74"
                                                                       "07027b7d")
                                                                       .toHex());
    EXPECT_EQ(codec.encodeSuccessEnvelope({}).toHex(), hex("0000").toHex());
    EXPECT_EQ(codec.encodeSuccessEnvelope(7).toHex(), hex("000307000000").toHex());
    EXPECT_EQ(codec.encodeErrorEnvelope("code", "msg", {}).toHex(), hex("010704636f6465"
                                                                        "07036d7367"
                                                                        "00")
                                                                        .toHex());
    EXPECT_EQ(codec.encodeErrorEnvelope("e", std::nullopt, 1, "st").toHex(), hex("01070165"
                                                                                 "00"
                                                                                 "0301000000"
                                                                                 "07027374")
                                                                                 .toHex());
}
