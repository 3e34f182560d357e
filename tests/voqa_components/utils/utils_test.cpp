#include <gtest/gtest.h>

#include "voqa_components/utils/constants.h"
#include "voqa_components/utils/shown_text.h"
#include "voqa_components/utils/text_utils.h"

using namespace voqa;

TEST(TextUtilsTest, Capitalisation) {
    EXPECT_EQ(toTitleCase("hip   flexor    STRETCH"), "Hip Flexor Stretch");
    EXPECT_EQ(toTitleCase("  hip "), " Hip ");
    // With a bound, it stops past that many bytes of the same result.
    const std::string whole = toTitleCase("hip   flexor    STRETCH");
    for (std::size_t bound : {0, 1, 3, 4, 8, 12, 40}) {
        const std::string part = toTitleCase("hip   flexor    STRETCH", bound);
        EXPECT_EQ(whole.substr(0, part.size()), part) << bound;
        EXPECT_GE(part.size(), std::min(bound, whole.size())) << bound;
    }
    // A name of megabytes, one word or many, is converted only as far as it shows.
    for (const std::string &name : {std::string(1 << 20, 'W'), [] {
                                        std::string words;
                                        while (words.size() < (1 << 20))
                                            words += "hold   STILL ";
                                        return words;
                                    }()}) {
        const QString shown = shownTitleCase(name);
        EXPECT_EQ(shown.size(), qsizetype(ShownLength::Title) + 1);
        EXPECT_EQ(shown, shownText(toTitleCase(name), ShownLength::Title));
        EXPECT_LE(toTitleCase(name, shownBytes(ShownLength::Title)).size(),
                  4 * shownBytes(ShownLength::Title));
    }
    EXPECT_EQ(toCapitalized(""), "");
    EXPECT_EQ(toCapitalized("a"), "A");
    EXPECT_EQ(toCapitalized("éLAN"), "Élan");
}

TEST(TextUtilsTest, MinutesFormat) {
    const std::pair<int, const char *> cases[] = {{0, "0:00"},  {65, "1:05"},    {600, "10:00"},
                                                  {59, "0:59"}, {3600, "60:00"}, {-5, "0:55"}};
    for (auto [s, text] : cases)
        EXPECT_EQ(toMinutesFormat(s), text) << s;
}

TEST(TextUtilsTest, SideSpans) {
    TextStyle regular, side;
    side.fontWeight = 700;
    EXPECT_EQ(controlledSplit("{side}"), (std::vector<std::string>{"", "{side}", ""}));
    EXPECT_EQ(controlledSplit("a {side} b {side}"), (std::vector<std::string>{"a ", "{side}", " b {side}"}));

    auto spans = generateListText("Lift your {side} arm", "Left", false, regular, side);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0], (TextSpan{"Lift your ", regular}));
    EXPECT_EQ(spans[1], (TextSpan{" Left", side}));
    EXPECT_EQ(spans[2], (TextSpan{" Side", regular}));
    EXPECT_EQ(spans[3], (TextSpan{" arm", regular}));
    EXPECT_EQ(generateListText("{side}", "Right", false, regular, side).size(), 2u);
    EXPECT_EQ(generateListText("Stand", "Right", false, regular, side).size(), 1u);
    EXPECT_EQ(generateListText("Stand", "Right", true, regular, side).size(), 3u);
}

TEST(TextUtilsTest, ListsAndIds) {
    EXPECT_EQ(addBreakLinesToList({}), "None");
    EXPECT_EQ(addBreakLinesToList({"a"}), "a");
    EXPECT_EQ(addBreakLinesToList({"a", "b"}), "a\nb");
    EXPECT_TRUE(elementsAppearInBothList<int>({1, 2}, {3, 2}));
    EXPECT_FALSE(elementsAppearInBothList<int>({}, {1}));
    EXPECT_EQ(toString(FormSubmissionStatus::inProgress), "FormSubmissionStatus.inProgress");
}
