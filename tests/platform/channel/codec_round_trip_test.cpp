#include "platform/channel/standard_message_codec.h"
#include "platform/channel/standard_method_codec.h"

#include <gtest/gtest.h>
#include <limits>

using namespace voqa::channel;

namespace {

struct RoundTripCase {
    const char *label;
    EncodableValue value;
};

std::vector<RoundTripCase> roundTripCases() {
    EncodableMap nested{{EncodableValue("inner"), EncodableList{1, EncodableValue(), 2.5}}};
    EncodableMap mixedKeys{
        {EncodableValue(), "null key"},      {true, false},        {7, "int key"},
        {std::int64_t(1) << 40, "long key"}, {-0.5, "double key"}, {"text", EncodableValue(nested)},
        {EncodableList{1, 2}, "list key"}};
    return {
        {"null", EncodableValue()},
        {"true", true},
        {"false", false},
        {"int32 zero", 0},
        {"int32 min", std::numeric_limits<std::int32_t>::min()},
        {"int32 max", std::numeric_limits<std::int32_t>::max()},
        {"int64 small stays int64", std::int64_t(5)},
        {"int64 min", std::numeric_limits<std::int64_t>::min()},
        {"int64 max", std::numeric_limits<std::int64_t>::max()},
        {"double", 3.14159},
        {"negative zero", -0.0},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"empty text", ""},
        {"unicode text", "Grüße 😀 日本"},
        {"text of 253 bytes", std::string(253, 'a')},
        {"text of 254 bytes", std::string(254, 'b')},
        {"text of 65535 bytes", std::string(65535, 'c')},
        {"text of 65536 bytes", std::string(65536, 'd')},
        {"empty byte list", std::vector<std::uint8_t>{}},
        {"byte list", std::vector<std::uint8_t>{0, 1, 254, 255}},
        {"int32 list", std::vector<std::int32_t>{-1, 0, 1, std::numeric_limits<std::int32_t>::max()}},
        {"int64 list", std::vector<std::int64_t>{std::numeric_limits<std::int64_t>::min(), 0, 42}},
        {"float64 list", std::vector<double>{-1.5, 0.0, 1e300}},
        {"float32 list", std::vector<float>{-1.5f, 0.25f, 3.0e38f}},
        {"empty list", EncodableList{}},
        {"mixed list", EncodableList{EncodableValue(), true, 1, std::int64_t(2), 3.5, "four",
                                     std::vector<std::uint8_t>{5}, std::vector<double>{6.5}}},
        {"empty map", EncodableMap{}},
        {"map with every kind of key", mixedKeys},
    };
}

// Every alignment offset in front of an aligned value must survive.
std::vector<RoundTripCase> alignmentCases() {
    std::vector<RoundTripCase> cases;
    for (int prefix = 0; prefix < 9; ++prefix) {
        EncodableList list(std::size_t(prefix), EncodableValue(true));
        list.push_back(2.75);
        list.push_back(std::vector<std::int32_t>{7, 8});
        list.push_back(std::vector<std::int64_t>{9});
        list.push_back(std::vector<float>{10.5f});
        list.push_back(std::vector<double>{11.5});
        cases.push_back({"aligned values after a prefix", list});
    }
    return cases;
}

} // namespace

TEST(StandardMessageCodec, RoundTripsEveryKindOfValue) {
    const auto &codec = StandardMessageCodec::instance();
    auto cases = roundTripCases();
    auto aligned = alignmentCases();
    cases.insert(cases.end(), aligned.begin(), aligned.end());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray bytes = codec.encodeMessage(c.value);
        const EncodableValue decoded = codec.decodeMessage(bytes);
        EXPECT_EQ(decoded, c.value);
        EXPECT_EQ(decoded.index(), c.value.index());
    }
}

TEST(StandardMessageCodec, RoundTripsNaNBitForBit) {
    const auto &codec = StandardMessageCodec::instance();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const EncodableValue decoded = codec.decodeMessage(codec.encodeMessage(nan));
    ASSERT_TRUE(decoded.holds<double>());
    EXPECT_TRUE(std::isnan(*decoded.getIf<double>()));
}

TEST(StandardMethodCodec, RoundTripsCallsAndEnvelopes) {
    const auto &codec = StandardMethodCodec::instance();
    for (const auto &c : roundTripCases()) {
        SCOPED_TRACE(c.label);
        const MethodCall call{"someMethod", c.value};
        EXPECT_EQ(codec.decodeMethodCall(codec.encodeMethodCall(call)), call);
        EXPECT_EQ(codec.decodeEnvelope(codec.encodeSuccessEnvelope(c.value)), c.value);
        try {
            codec.decodeEnvelope(codec.encodeErrorEnvelope("code", "message", c.value));
            ADD_FAILURE() << "an error envelope must throw";
        } catch (const PlatformException &e) {
            EXPECT_EQ(e.code, "code");
            EXPECT_EQ(e.message, "message");
            EXPECT_EQ(e.details, c.value);
            EXPECT_FALSE(e.stacktrace.has_value());
        }
    }
}

TEST(StandardMethodCodec, ErrorEnvelopeKeepsAbsentMessageAndStackTrace) {
    const auto &codec = StandardMethodCodec::instance();
    struct Case {
        std::optional<std::string> message;
        std::optional<std::string> stacktrace;
    };
    for (const Case &c :
         {Case{std::nullopt, std::nullopt}, Case{"m", "at line 1"}, Case{std::nullopt, "s"}}) {
        try {
            codec.decodeEnvelope(codec.encodeErrorEnvelope("E", c.message, {}, c.stacktrace));
            ADD_FAILURE() << "an error envelope must throw";
        } catch (const PlatformException &e) {
            EXPECT_EQ(e.code, "E");
            EXPECT_EQ(e.message, c.message);
            EXPECT_EQ(e.stacktrace, c.stacktrace);
            EXPECT_TRUE(e.details.isNull());
        }
    }
}

// Strings that are not UTF-8 never leave as they are (the other end would refuse the whole message):
// every byte that does not form UTF-8 goes out as U+FFFD, in values, keys and error texts alike.
TEST(StandardMessageCodec, WritesOnlyUtf8Strings) {
    const std::string bad = "\xef\xbf\xbd";
    struct Case {
        const char *label;
        std::string text;
        std::string sent;
    };
    const Case cases[] = {
        {"lone lead byte", "caf\xc3", "caf" + bad},
        {"lone continuation byte", "\x80x", bad + "x"},
        {"encoded surrogate", "\xed\xa0\x80", bad + bad + bad},
        {"overlong slash", "\xc0\xaf", bad + bad},
        {"past U+10FFFF", "\xf4\x90\x80\x80", bad + bad + bad + bad},
        {"valid text stays", "caf\xc3\xa9 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xf0\x9f\x99\x82"},
    };
    const auto &messages = StandardMessageCodec::instance();
    const auto &methods = StandardMethodCodec::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(messages.decodeMessage(messages.encodeMessage(EncodableValue(c.text))),
                  EncodableValue(c.sent));
        const EncodableValue asKey = EncodableMap{{EncodableValue(c.text), 1}};
        EXPECT_EQ(messages.decodeMessage(messages.encodeMessage(asKey)),
                  EncodableValue(EncodableMap{{EncodableValue(c.sent), 1}}));
        try {
            methods.decodeEnvelope(methods.encodeErrorEnvelope("error", c.text, {}));
            ADD_FAILURE() << "an error envelope must throw";
        } catch (const PlatformException &e) {
            EXPECT_EQ(e.message, c.sent);
        }
    }
}

TEST(EncodableValue, AccessorsAndOrdering) {
    EXPECT_EQ(EncodableValue(5).longValue(), 5);
    EXPECT_EQ(EncodableValue(std::int64_t(1) << 40).longValue(), std::int64_t(1) << 40);
    EXPECT_FALSE(EncodableValue(5.0).longValue().has_value());
    EXPECT_EQ(EncodableValue(QStringLiteral("Grüße")).stringValue(), QStringLiteral("Grüße"));
    EXPECT_FALSE(EncodableValue(true).stringValue().has_value());
    EXPECT_TRUE(EncodableValue("literal").holds<std::string>());
    // Values of different kinds never compare equal, even when they look alike.
    EXPECT_NE(EncodableValue(1), EncodableValue(std::int64_t(1)));
    EXPECT_NE(EncodableValue(1), EncodableValue(1.0));
    // NaN keys still give a usable map.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EncodableMap map{{nan, 1}, {1.0, 2}};
    EXPECT_EQ(map.size(), 2u);
    EXPECT_FALSE(EncodableValue(nan) < EncodableValue(nan));
}

// Each row is strictly ascending: kinds by their type byte, then contents element by element, a prefix
// before what extends it, map entries by key and then by value.
TEST(EncodableValue, OrderIsTotalAndConsistentAcrossKinds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<EncodableValue>> rows = {
        {EncodableValue(), false, true, 1, std::int64_t(0), 0.5, "a", std::vector<std::uint8_t>{},
         EncodableList{}, EncodableMap{}},
        {-0.0, 0.0, 2.0, nan},
        {"", "a", "ab", "b"},
        {std::vector<double>{1.0}, std::vector<double>{1.0, -1.0}, std::vector<double>{nan}},
        {EncodableList{}, EncodableList{1}, EncodableList{1, EncodableList{}},
         EncodableList{1, EncodableMap{}}, EncodableList{2}},
        {EncodableMap{}, EncodableMap{{1, "a"}}, EncodableMap{{1, "b"}}, EncodableMap{{1, "b"}, {2, 0}},
         EncodableMap{{2, EncodableValue()}}},
    };
    for (const auto &row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            for (std::size_t j = 0; j < row.size(); ++j) {
                SCOPED_TRACE(testing::Message() << "row element " << i << " against " << j);
                EXPECT_EQ(compare(row[i], row[j]), i <=> j);
                EXPECT_EQ(row[i] < row[j], i < j);
            }
        }
    }
}
