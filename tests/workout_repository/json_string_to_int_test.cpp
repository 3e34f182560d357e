/*
 * Checks JsonStringToInt, which turns a JSON number or numeric text into a 64-bit integer and
 * writes an integer back as text. Fractions are cut toward zero, and text may carry spaces, a sign
 * and a 0x prefix. Anything outside the int64 range, or text that is not wholly numeric, reads as
 * 0, while null and booleans throw std::invalid_argument.
 */
#include "workout_repository/json_string_to_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

using namespace voqa;

TEST(JsonStringToIntTest, ReadsNumbersAndNumericText) {
    EXPECT_EQ(JsonStringToInt::fromJson(12), 12);
    EXPECT_EQ(JsonStringToInt::fromJson(12.9), 12);
    EXPECT_EQ(JsonStringToInt::fromJson("12"), 12);
    // Spaces are skipped and the sign applies to the hex value: 0x1F is 31, giving -31.
    EXPECT_EQ(JsonStringToInt::fromJson(" -0x1F "), -31);
    EXPECT_EQ(JsonStringToInt::fromJson("abc"), 0);
    EXPECT_THROW(JsonStringToInt::fromJson(nullptr), std::invalid_argument);
    EXPECT_EQ(JsonStringToInt::toJson(5), "5");
}

// Identifiers from the backend: every JSON number or text gives a 64-bit integer without undefined
// conversions; what lies outside that range is not a number and reads as 0, like a text spelling none.
TEST(TextUtilsTest, IdsOutsideTheIntegerRangeAreNotNumbers) {
    struct Case {
        const char *json;
        std::int64_t expected;
    };
    // Unquoted entries are JSON numbers and quoted ones JSON strings, so each range edge is tried
    // on both paths; 9223372036854775808.0 is INT64_MAX plus one and reads as 0.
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
