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
        EXPECT_LE(toTitleCase(name, shownBytes(ShownLength::Title)).size(), 4 * shownBytes(ShownLength::Title));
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
    EXPECT_EQ(JsonStringToInt::fromJson(12), 12);
    EXPECT_EQ(JsonStringToInt::fromJson(12.9), 12);
    EXPECT_EQ(JsonStringToInt::fromJson("12"), 12);
    EXPECT_EQ(JsonStringToInt::fromJson(" -0x1F "), -31);
    EXPECT_EQ(JsonStringToInt::fromJson("abc"), 0);
    EXPECT_THROW(JsonStringToInt::fromJson(nullptr), std::invalid_argument);
    EXPECT_EQ(JsonStringToInt::toJson(5), "5");
    EXPECT_EQ(toString(FormSubmissionStatus::inProgress), "FormSubmissionStatus.inProgress");
}

// Identifiers from the backend: every JSON number or text gives a 64-bit integer without undefined
// conversions; what lies outside that range is not a number and reads as 0, like a text spelling none.
TEST(TextUtilsTest, IdsOutsideTheIntegerRangeAreNotNumbers) {
    struct Case {
        const char *json;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"-12.9", -12},
        {"9.2e18", 9'200'000'000'000'000'000},
        {"-9223372036854775808.0", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"1e300", 0},
        {"12e18", 0},
        {"-1e19", 0},
        {"9223372036854775808.0", 0},
        {"18446744073709551615", 0},
        {R"("9223372036854775807")", INT64_MAX},
        {R"("-9223372036854775808")", INT64_MIN},
        {R"("9223372036854775808")", 0},
        {R"("18446744073709551615")", 0},
        {R"("-99999999999999999999")", 0},
        {R"("0x7fffffffffffffff")", INT64_MAX},
        {R"("-0x8000000000000000")", INT64_MIN},
        {R"("0x8000000000000000")", 0},
        {R"(" +42 ")", 42},
        {R"("1e3")", 0},
        {R"("0x")", 0},
        {R"("-")", 0},
        {R"("4 2")", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JsonStringToInt::fromJson(nlohmann::ordered_json::parse(c.json)), c.expected) << c.json;
    EXPECT_THROW(JsonStringToInt::fromJson(true), std::invalid_argument);
}
