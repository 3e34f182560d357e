#include "platform/channel/channel_exceptions.h"
#include "platform/channel/standard_message_codec.h"
#include "platform/channel/standard_method_codec.h"

#include <gtest/gtest.h>

using namespace voqa::channel;

namespace {

struct MalformedCase {
    const char *label;
    QByteArray bytes;
};

QByteArray hexBytes(const char *text) {
    return QByteArray::fromHex(text);
}

QByteArray deeplyNested(int depth) {
    QByteArray bytes;
    for (int i = 0; i < depth; ++i)
        bytes += hexBytes("0c01");
    return bytes + hexBytes("00");
}

// A map whose two keys are equal lists nested `depth` deep around an empty list, each with a null value.
QByteArray mapOfTwoEqualNestedKeys(int depth) {
    QByteArray key;
    for (int i = 0; i < depth; ++i)
        key += hexBytes("0c01");
    key += hexBytes("0c00");
    return hexBytes("0d02") + key + hexBytes("00") + key + hexBytes("00");
}

} // namespace

TEST(StandardMessageCodec, RejectsMalformedBytes) {
    const MalformedCase cases[] = {
        {"empty", QByteArray()},
        {"obsolete large-int type byte", hexBytes("05023132")},
        {"unknown type byte 15", hexBytes("0f")},
        {"unknown type byte 255", hexBytes("ff")},
        {"truncated int32", hexBytes("030100")},
        {"truncated int64", hexBytes("0401020304")},
        {"float64 padding past the end", hexBytes("060000")},
        {"float64 value past the end", hexBytes("0600000000000000"
                                                "0000")},
        {"text longer than the buffer", hexBytes("0705616263")},
        {"truncated two-byte size", hexBytes("07fe05")},
        {"truncated four-byte size", hexBytes("07ff0500")},
        {"invalid UTF-8 byte", hexBytes("0701ff")},
        {"overlong UTF-8", hexBytes("0702c0af")},
        {"UTF-8 surrogate", hexBytes("0703eda080")},
        {"UTF-8 above U+10FFFF", hexBytes("0704f4908080")},
        {"cut UTF-8 sequence", hexBytes("0702e282")},
        {"trailing garbage", hexBytes("0000")},
        {"trailing garbage after a list", hexBytes("0c010101")},
        {"list count far past the end", hexBytes("0cffffffffff")},
        {"list element missing", hexBytes("0c0201")},
        {"map value missing", hexBytes("0d0100")},
        {"map count far past the end", hexBytes("0dff00000080")},
        {"byte list past the end", hexBytes("0805010203")},
        {"int32 list past the end", hexBytes("0902000001000000")},
        {"float64 list with a huge size", hexBytes("0bffffffff7f")},
        {"float32 list past the end", hexBytes("0e0100")},
        {"nesting deeper than the limit", deeplyNested(StandardMessageCodec::kMaxDepth + 5)},
        {"nesting far deeper than the limit", deeplyNested(100000)},
    };
    const auto &codec = StandardMessageCodec::instance();
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(codec.decodeMessage(c.bytes), FormatException);
    }
}

TEST(StandardMessageCodec, AcceptsNestingUpToTheLimit) {
    const auto &codec = StandardMessageCodec::instance();
    EXPECT_NO_THROW(codec.decodeMessage(deeplyNested(StandardMessageCodec::kMaxDepth)));
    EncodableValue tooDeep;
    for (int i = 0; i < StandardMessageCodec::kMaxDepth + 2; ++i)
        tooDeep = EncodableList{tooDeep};
    EXPECT_THROW(codec.encodeMessage(tooDeep), FormatException);
}

// Equal keys must be told equal by looking at each nested pair once: an order that asks both ways at every
// level doubles the work per level, and forty levels take hours.
TEST(StandardMessageCodec, ComparingNestedKeysCostsWorkLinearInTheirSize) {
    const auto &codec = StandardMessageCodec::instance();
    for (int depth : {10, 20, 40, StandardMessageCodec::kMaxDepth - 1}) {
        SCOPED_TRACE(depth);
        const QByteArray bytes = mapOfTwoEqualNestedKeys(depth);
        const std::uint64_t before = EncodableValue::comparisonCount();
        const EncodableValue value = codec.decodeMessage(bytes);
        // Stops here rather than going on to a deeper case that would not end.
        ASSERT_LE(EncodableValue::comparisonCount() - before, 4u * std::uint64_t(bytes.size()));
        const auto *map = value.getIf<EncodableMap>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->size(), 1u);
    }
    EXPECT_THROW(codec.decodeMessage(mapOfTwoEqualNestedKeys(StandardMessageCodec::kMaxDepth)),
                 FormatException);
}

TEST(StandardMethodCodec, RejectsMalformedCalls) {
    const MalformedCase cases[] = {
        {"empty", QByteArray()},
        {"method name is not text", hexBytes("0301000000"
                                             "00")},
        {"arguments missing", hexBytes("070161")},
        {"trailing bytes after the arguments", hexBytes("070161"
                                                        "00"
                                                        "00")},
        {"bad arguments", hexBytes("070161"
                                   "07ff")},
    };
    const auto &codec = StandardMethodCodec::instance();
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(codec.decodeMethodCall(c.bytes), FormatException);
    }
}

TEST(StandardMethodCodec, RejectsMalformedEnvelopes) {
    const MalformedCase cases[] = {
        {"empty", QByteArray()},
        {"unknown envelope kind", hexBytes("0200")},
        {"success without a value", hexBytes("00")},
        {"success with trailing bytes", hexBytes("000000")},
        {"error code is not text", hexBytes("01"
                                            "0301000000"
                                            "00"
                                            "00")},
        {"error message is not text", hexBytes("01"
                                               "070165"
                                               "0301000000"
                                               "00")},
        {"error details missing", hexBytes("01"
                                           "070165"
                                           "00")},
        {"stack trace is not text", hexBytes("01"
                                             "070165"
                                             "00"
                                             "00"
                                             "01")},
        {"bytes after the stack trace", hexBytes("01"
                                                 "070165"
                                                 "00"
                                                 "00"
                                                 "070173"
                                                 "00")},
    };
    const auto &codec = StandardMethodCodec::instance();
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_THROW(codec.decodeEnvelope(c.bytes), FormatException);
    }
}
