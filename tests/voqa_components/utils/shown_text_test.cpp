#include "voqa_components/utils/shown_text.h"

#include <gtest/gtest.h>
#include <string>

namespace voqa {
namespace {

const QString kEllipsis(QChar(0x2026));

struct CutCase {
    const char *name;
    QString text;
    qsizetype limit;
    QString expected;
};

TEST(CutText, CutsOnAGraphemeBoundaryWithAnEllipsis) {
    const QString smile = QString::fromUtf8("\U0001F600"); // one character, two UTF-16 units
    const QString acute = QString(QChar(0x0301));          // combining acute accent
    const CutCase cases[] = {
        {"ascii", "abcdef", 3, "abc" + kEllipsis},
        {"short text untouched", "abc", 3, "abc"},
        {"empty text untouched", "", 3, ""},
        {"surrogate pair across the limit", "ab" + smile + "cd", 3, "ab" + kEllipsis},
        {"surrogate pair ending at the limit", "ab" + smile + "cd", 4, "ab" + smile + kEllipsis},
        {"combining mark after the limit", "abe" + acute + "fg", 3, "ab" + kEllipsis},
        {"combining mark before the limit", "abe" + acute + "fg", 4, "abe" + acute + kEllipsis},
        {"one grapheme longer than the limit", "e" + acute.repeated(10), 5,
         "e" + acute.repeated(4) + kEllipsis},
        {"one grapheme of surrogate pairs", smile + QString(QChar(0x200D)) + smile + smile, 4,
         smile + QString(QChar(0x200D)) + kEllipsis},
    };
    for (const CutCase &c : cases)
        EXPECT_EQ(cutText(c.text, c.limit), c.expected) << c.name;
}

TEST(ShownText, ConvertsUtf8AndCutsOnlyLongText) {
    const auto title = static_cast<qsizetype>(ShownLength::Title);
    // Two bytes a character: more bytes than the limit, fewer characters.
    const std::string accents = [] {
        std::string s;
        for (int i = 0; i < 1500; ++i)
            s += "\xC3\xA9";
        return s;
    }();
    EXPECT_EQ(shownText(accents, ShownLength::Title), QString(QChar(0xE9)).repeated(1500));

    // Megabytes of a name: the cut keeps the limit's worth and ends in the ellipsis.
    const std::string huge(8 * 1024 * 1024, 'x');
    const QString shown = shownText(huge, ShownLength::Title);
    EXPECT_EQ(shown, QString(title, QLatin1Char('x')) + kEllipsis);

    // Only a prefix of a long text is converted, ending on a character boundary.
    std::string mixed = "a";
    for (int i = 0; i < 20000; ++i)
        mixed += "\xF0\x9F\x98\x80"; // four bytes, two units
    // "a" then whole pairs: the pair that would cross the limit is left out.
    EXPECT_EQ(shownText(mixed, ShownLength::Title),
              "a" + QString::fromUtf8("\U0001F600").repeated((title - 1) / 2) + kEllipsis);
}

} // namespace
} // namespace voqa
