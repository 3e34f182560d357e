#include "platform/http/query.h"

#include <gtest/gtest.h>

namespace voqa::http {
namespace {

TEST(QueryEncoding, EncodesEverythingButUnreservedBytes) {
    const std::pair<const char *, const char *> cases[] = {
        {"plain-Text_0.9~", "plain-Text_0.9~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"x&y=z", "x%26y%3Dz"},
        {"[1]", "%5B1%5D"},
        {"50%", "50%25"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto &[text, encoded] : cases)
        EXPECT_EQ(encodeQueryComponent(text), encoded) << text;
}

TEST(QueryEncoding, BuildsPairsInOrderAndReplacesTheUrlQuery) {
    const QueryParameters parameters{{"user_id", "a b&c"}, {"exclude_all_equipment", "true"}, {"k[]", "+"}};
    EXPECT_EQ(buildQuery(parameters), "user_id=a%20b%26c&exclude_all_equipment=true&k%5B%5D=%2B");

    const QUrl url = withQuery(QUrl("http://example.test/p?x=1"), parameters);
    EXPECT_EQ(url.toEncoded().toStdString(),
              "http://example.test/p?user_id=a%20b%26c&exclude_all_equipment=true&k%5B%5D=%2B");
    EXPECT_EQ(withQuery(QUrl("http://example.test/p?x=1"), {}).toEncoded().toStdString(),
              "http://example.test/p");
}

} // namespace
} // namespace voqa::http
