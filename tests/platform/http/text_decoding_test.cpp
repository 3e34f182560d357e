#include "platform/http/text_decoding.h"

#include <QByteArrayView>

#include <gtest/gtest.h>

namespace voqa::http {
namespace {

struct DecodeCase {
    const char *name;
    const char *contentType;
    QByteArray bytes;
    std::string text;
    bool malformed;
};

TEST(TextDecoding, FollowsTheCharsetAndDefaultsToUtf8) {
    const DecodeCase cases[] = {
        {"no type", "", "caf\xc3\xa9", "caf\xc3\xa9", false},
        {"no charset", "application/json", "caf\xc3\xa9", "caf\xc3\xa9", false},
        {"utf-8", "application/json; charset=utf-8", "caf\xc3\xa9", "caf\xc3\xa9", false},
        {"quoted upper-case", "text/plain;charset=\"UTF-8\"", "caf\xc3\xa9", "caf\xc3\xa9", false},
        {"latin-1", "text/plain; charset=ISO-8859-1", "caf\xe9", "caf\xc3\xa9", false},
        {"latin-1 alias", "text/plain; format=flowed; charset=latin1", "caf\xe9", "caf\xc3\xa9", false},
        {"ascii reads as latin-1", "text/plain; charset=us-ascii", "a\xe9", "a\xc3\xa9", false},
        {"utf-16le", "text/plain; charset=utf-16le", QByteArray("c\0a\0f\0\xe9\0", 8), "caf\xc3\xa9", false},
        {"byte-order mark dropped", "application/json", "\xEF\xBB\xBF{}", "{}", false},
        {"unknown charset reads as utf-8", "text/plain; charset=x-unknown", "caf\xc3\xa9", "caf\xc3\xa9",
         false},
        {"broken utf-8 replaced", "application/json", "caf\xe9!", "caf\xef\xbf\xbd!", true},
        {"truncated sequence", "application/json; charset=utf-8", "ab\xc3", "ab\xef\xbf\xbd", true},
        {"empty", "application/json", "", "", false},
    };
    for (const auto &c : cases) {
        const DecodedText decoded = decodeText(c.bytes, c.contentType);
        EXPECT_EQ(decoded.text, c.text) << c.name;
        EXPECT_EQ(decoded.malformed, c.malformed) << c.name;
    }
}

TEST(TextDecoding, FindsTheCharsetParameter) {
    EXPECT_EQ(charsetOf("text/html; charset=\"UTF-8\""), "utf-8");
    EXPECT_EQ(charsetOf("text/html;foo=bar;  Charset = Latin1 "), "latin1");
    EXPECT_EQ(charsetOf("application/json"), std::nullopt);
    EXPECT_EQ(charsetOf("application/json; charset="), std::nullopt);
    EXPECT_EQ(charsetOf("text/plain; xcharset=utf-16"), std::nullopt);
}

TEST(TextDecoding, PrefixesEndOnACharacterBoundary) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string prefix;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"exact", 5, "exact"},
        {"abcdef", 3, "abc"},
        {"ab\xc3\xa9", 3, "ab"},         // two-byte character cut after its first byte
        {"ab\xc3\xa9", 4, "ab\xc3\xa9"}, // ends right after it
        {"a\xe2\x82\xac", 3, "a"},       // three bytes, two of them inside
        {"a\xf0\x9f\x98\x80z", 4, "a"},  // four bytes, three of them inside
        {"a\xf0\x9f\x98\x80z", 5, "a\xf0\x9f\x98\x80"},
        {"\xc3\xa9", 0, ""},
        {"", 4, ""},
    };
    for (const Case &c : cases) {
        const std::string_view prefix = utf8Prefix(c.text, c.limit);
        EXPECT_EQ(prefix, c.prefix) << c.text << " / " << c.limit;
        EXPECT_TRUE(QByteArrayView(prefix.data(), qsizetype(prefix.size())).isValidUtf8()) << c.text;
    }
}

} // namespace
} // namespace voqa::http
