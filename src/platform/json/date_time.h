#pragma once

// A date-time with microsecond precision that is either UTC or local wall-clock time, read and written in
// ISO-8601. UTC and local values never compare equal, even when they denote the same instant.

#include "platform/json/json_read.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voqa {

class DateTime {
public:
    // Throws FormatError when the fields do not form a date-time in range.
    static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0, int microsecond = 0);
    static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0, int microsecond = 0);
    // An instant, in UTC or as the wall-clock time of the system's time zone.
    static DateTime fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc);

    // ISO-8601: "2024-03-01", "2024-03-01T10:20:30.123456Z", "20240301T102030", "2024-03-01 10:20",
    // "2024-03-01T10:20:30+01:00", "+012024-03-01". A zone designator ("Z" or an offset) gives a UTC value,
    // no designator a local one. Digits after the sixth of a fraction are dropped. Throws FormatError.
    static DateTime parse(std::string_view text);
    static std::optional<DateTime> tryParse(std::string_view text);

    bool isUtc() const { return m_utc; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const; // 0..999, below the millisecond
    int weekday() const;     // 1 = Monday .. 7 = Sunday

    // The instant, counted from 1970-01-01T00:00:00Z; a local value is placed by the system's time zone.
    std::int64_t microsecondsSinceEpoch() const;
    DateTime toUtc() const;
    DateTime toLocal() const;

    // "2024-03-01T10:20:30.123Z"; three more digits when there are microseconds; no "Z" for local values.
    std::string toIso8601String() const;
    // As toIso8601String but with a blank between date and time.
    std::string toString() const;
    json::Json toJson() const { return toIso8601String(); }

    bool operator==(const DateTime &) const = default;
    std::size_t hash() const;

private:
    DateTime(std::int64_t wallMicros, bool isUtc) : m_wall(wallMicros), m_utc(isUtc) {}
    std::string format(char separator) const;

    std::int64_t m_wall = 0; // microseconds since 1970-01-01T00:00 on this value's own clock
    bool m_utc = true;
};

namespace json {
template <> struct Reader<DateTime> {
    static constexpr std::string_view expected = "date-time string";
    static DateTime read(const Json &value, const PathNode &at);
};
} // namespace json

} // namespace voqa
