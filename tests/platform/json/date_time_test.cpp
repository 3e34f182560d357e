#include "platform/json/date_time.h"
#include "platform/json/value_helpers.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace voqa {
namespace {

struct ParseCase {
    const char *text;
    const char *iso; // toIso8601String of the parsed value
    bool utc;
};

TEST(DateTimeParse, ReadsTheIsoForms) {
    const ParseCase cases[] = {
        {"2024-03-01T10:20:30.123Z", "2024-03-01T10:20:30.123Z", true},
        {"2024-03-01T10:20:30.123456Z", "2024-03-01T10:20:30.123456Z", true},
        {"2024-03-01T10:20:30.1234567z", "2024-03-01T10:20:30.123456Z", true},
        {"2024-03-01T10:20:30.000001Z", "2024-03-01T10:20:30.000001Z", true},
        {"2024-03-01T10:20:30,5Z", "2024-03-01T10:20:30.500Z", true},
        {"2024-03-01T10:20:30", "2024-03-01T10:20:30.000", false},
        {"2024-03-01 10:20", "2024-03-01T10:20:00.000", false},
        {"2024-03-01T10", "2024-03-01T10:00:00.000", false},
        {"2024-03-01", "2024-03-01T00:00:00.000", false},
        {"20240301T102030", "2024-03-01T10:20:30.000", false},
        {"20240301", "2024-03-01T00:00:00.000", false},
        {"2024-03-01T10:20:30+01:00", "2024-03-01T09:20:30.000Z", true},
        {"2024-03-01T00:20:30+0130", "2024-02-29T22:50:30.000Z", true},
        {"2024-03-01T23:20:30-05", "2024-03-02T04:20:30.000Z", true},
        {"2024-03-01T10:20:30 Z", "2024-03-01T10:20:30.000Z", true},
        {"+012024-03-01T00:00:00Z", "+012024-03-01T00:00:00.000Z", true},
        {"-0001-12-31T00:00:00Z", "-0001-12-31T00:00:00.000Z", true},
        {"0099-01-01T00:00:00Z", "0099-01-01T00:00:00.000Z", true},
        {"1969-12-31T23:59:59.999999Z", "1969-12-31T23:59:59.999999Z", true},
    };
    for (const auto &c : cases) {
        const DateTime value = DateTime::parse(c.text);
        EXPECT_EQ(value.toIso8601String(), c.iso) << c.text;
        EXPECT_EQ(value.isUtc(), c.utc) << c.text;
        EXPECT_EQ(DateTime::parse(value.toIso8601String()), value) << "written form reads back: " << c.text;
    }
}

TEST(DateTimeParse, RejectsWhatIsNotADateTime) {
    for (const char *text :
         {"", "2024", "2024-13-01", "2024-02-30", "2023-02-29T00:00:00", "2024-03-01T24:00:00",
          "2024-03-01T10:60", "2024-03-01T10:20:61", "2024-03-01T10:20:30+25:00", "2024-03-01X10:20",
          "24-03-01", "2024-03-01T10:20:30.", "2024-03-01T10:20:30ZZ", " 2024-03-01", "999999-01-01",
          "not a date"}) {
        EXPECT_FALSE(DateTime::tryParse(text).has_value()) << text;
        EXPECT_THROW(DateTime::parse(text), FormatError) << text;
    }
    EXPECT_TRUE(DateTime::tryParse("2024-02-29").has_value());
}

// The range is 100,000,000 days either side of the epoch; years past it, up to those whose
// microseconds would not fit in 64 bits and beyond, are not date-times.
TEST(DateTimeParse, KeepsToTheRepresentableRange) {
    struct Case {
        const char *text;
        const char *iso; // nullptr: rejected
    };
    const Case cases[] = {
        {"+275760-09-13T00:00:00Z", "+275760-09-13T00:00:00.000Z"},
        {"+275760-09-13T00:00:00.001Z", nullptr},
        {"-271821-04-20T00:00:00Z", "-271821-04-20T00:00:00.000Z"},
        {"-271821-04-19T23:59:59.999999Z", nullptr},
        {"-271821-04-20T00:00:00+00:01", nullptr},
        {"+275760-09-13T00:00:00", "+275760-09-13T00:00:00.000"},
        {"+292277-01-01T00:00:00Z", nullptr},
        {"-292278-01-01T00:00:00Z", nullptr},
        {"+300000-01-01", nullptr},
        {"+400000-01-01T00:00:00Z", nullptr},
        {"-400000-12-31T23:59:59Z", nullptr},
    };
    for (const Case &c : cases) {
        const auto parsed = DateTime::tryParse(c.text);
        ASSERT_EQ(parsed.has_value(), c.iso != nullptr) << c.text;
        if (c.iso) {
            EXPECT_EQ(parsed->toIso8601String(), c.iso);
        } else {
            EXPECT_THROW(DateTime::parse(c.text), FormatError) << c.text;
        }
    }
    EXPECT_THROW(DateTime::utc(400000), FormatError);
    EXPECT_THROW(DateTime::local(-300000), FormatError);
    try {
        json::read<DateTime>(json::Json("+400000-01-01T00:00:00Z"));
        FAIL() << "a year past the range reads";
    } catch (const JsonReadError &error) {
        EXPECT_EQ(error.kind(), JsonReadError::Kind::Format);
    }
}

// However long the text, reading it takes one pass: a fraction of any length keeps its first six digits.
TEST(DateTimeParse, LongTextsAreReadInOnePass) {
    const std::string digits(40'000, '7');
    EXPECT_EQ(DateTime::parse("2024-03-01T10:20:30." + digits + "Z").toIso8601String(),
              "2024-03-01T10:20:30.777777Z");
    for (const std::string &text :
         {"2024-03-01T10:20:30." + digits + "x", "2024-03-01T10:20:30.5" + digits + ":", digits,
          "2024-03-01T10:20:30Z" + std::string(40'000, ' ')})
        EXPECT_FALSE(DateTime::tryParse(text).has_value()) << text.substr(0, 40);
}

TEST(DateTimeFields, SplitsTheValue) {
    const DateTime value = DateTime::parse("1969-12-31T23:59:58.123456Z");
    EXPECT_EQ(value.year(), 1969);
    EXPECT_EQ(value.month(), 12);
    EXPECT_EQ(value.day(), 31);
    EXPECT_EQ(value.hour(), 23);
    EXPECT_EQ(value.minute(), 59);
    EXPECT_EQ(value.second(), 58);
    EXPECT_EQ(value.millisecond(), 123);
    EXPECT_EQ(value.microsecond(), 456);
    EXPECT_EQ(value.weekday(), 3); // a Wednesday
    EXPECT_EQ(value.microsecondsSinceEpoch(), -1'876'544);
    EXPECT_EQ(value.toString(), "1969-12-31 23:59:58.123456Z");
    EXPECT_EQ(textForm(DateTime::local(2024, 1, 2, 3, 4, 5, 6)), "2024-01-02 03:04:05.006");
    EXPECT_EQ(DateTime::utc(2024, 3, 1, 10, 20, 30, 123, 456),
              DateTime::parse("2024-03-01T10:20:30.123456Z"));
    EXPECT_THROW(DateTime::utc(2024, 2, 30), FormatError);
}

TEST(DateTimeKinds, UtcAndLocalStayApart) {
    const DateTime utc = DateTime::parse("2024-03-01T10:20:30Z");
    const DateTime local = DateTime::parse("2024-03-01T10:20:30");
    EXPECT_NE(utc, local);
    EXPECT_EQ(utc, DateTime::parse("2024-03-01T11:20:30+01:00")) << "same instant, both UTC";
    EXPECT_NE(utc.hash(), local.hash());
    EXPECT_EQ(utc.hash(), DateTime::parse("2024-03-01T10:20:30.000Z").hash());

    // Local values are placed through the system's time zone, as Qt does.
    const QDateTime qtLocal(QDate(2024, 3, 1), QTime(10, 20, 30), Qt::LocalTime);
    EXPECT_EQ(local.microsecondsSinceEpoch(), qtLocal.toMSecsSinceEpoch() * 1000);
    EXPECT_EQ(local.toUtc().microsecondsSinceEpoch(), local.microsecondsSinceEpoch());
    EXPECT_TRUE(local.toUtc().isUtc());
    EXPECT_EQ(local.toUtc().toLocal(), local);
    const DateTime back = utc.toLocal();
    EXPECT_FALSE(back.isUtc());
    EXPECT_EQ(back.microsecondsSinceEpoch(), utc.microsecondsSinceEpoch());
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(utc.microsecondsSinceEpoch(), true), utc);
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(utc.microsecondsSinceEpoch(), false), back);
}

TEST(DateTimeJson, ReadsFromStringsOnly) {
    EXPECT_EQ(json::read<DateTime>(json::parse(R"("2024-03-01T10:20:30.5Z")")).toJson(),
              "2024-03-01T10:20:30.500Z");
    try {
        const json::Json doc = json::parse(R"({"created_at":"yesterday"})");
        const json::PathNode root;
        json::ObjectReader(doc, root).required<DateTime>("created_at");
        FAIL();
    } catch (const JsonReadError &error) {
        EXPECT_EQ(error.kind(), JsonReadError::Kind::Format);
        EXPECT_EQ(error.path(), "created_at");
    }
    try {
        json::read<DateTime>(json::parse("20240301"));
        FAIL();
    } catch (const JsonReadError &error) {
        EXPECT_EQ(error.kind(), JsonReadError::Kind::Type);
        EXPECT_EQ(std::string(error.what()), "expected date-time string, got integer");
    }
}

} // namespace
} // namespace voqa
