#include "platform/json/date_time.h"

#include "platform/json/value_helpers.h"

#include <QDateTime>
#include <QTimeZone>

namespace voqa {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;
// The range a date-time may span: 100,000,000 days either side of the epoch.
constexpr std::int64_t kMaxDays = 100'000'000;
constexpr std::int64_t kMaxMicros = kMaxDays * kMicrosPerDay;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool isLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

std::optional<std::int64_t> wallMicros(std::int64_t year, int month, int day, int hour, int minute,
                                       int second, int millisecond, int microsecond) {
    if (year < -400000 || year > 400000 || month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > daysInMonth(year, static_cast<unsigned>(month)) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999 || microsecond < 0 || microsecond > 999)
        return std::nullopt;
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Past the range in days the microseconds would not fit in 64 bits.
    if (days < -kMaxDays - 1 || days > kMaxDays)
        return std::nullopt;
    const std::int64_t micros = days * kMicrosPerDay +
                                ((hour * 60LL + minute) * 60LL + second) * kMicrosPerSecond +
                                millisecond * 1000LL + microsecond;
    if (micros < -kMaxMicros || micros > kMaxMicros)
        return std::nullopt;
    return micros;
}

std::string pad(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::string yearText(std::int64_t year) {
    const std::int64_t absYear = year < 0 ? -year : year;
    if (year >= -9999 && year <= 9999)
        return (year < 0 ? "-" : "") + pad(absYear, 4);
    return (year < 0 ? "-" : "+") + pad(absYear, 6);
}

QDateTime qtLocal(std::int64_t wall) {
    const Civil date = civilFromDays(floorDiv(wall, kMicrosPerDay));
    const std::int64_t ms = floorMod(wall, kMicrosPerDay) / 1000;
    return QDateTime(
        QDate(static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day)),
        QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::LocalTime);
}

// The fields of "[+-]YYYY[YY]-?MM-?DD([ T]hh(:?mm(:?ss([.,]f+)?)?)?( ?Z| ?[+-]hh(:?mm)?)?)?", read in one
// pass without backtracking or recursion, so the length of the text costs nothing but the pass.
struct IsoFields {
    std::int64_t year = 0;
    int month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int micros = 0;          // the first six digits of the fraction
    std::optional<int> zone; // offset in minutes; none for a local value
};

class IsoScanner {
public:
    explicit IsoScanner(std::string_view text) : m_text(text) {}
    bool atEnd() const { return m_at == m_text.size(); }
    bool take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool digitAhead() const { return m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9'; }
    // Exactly `count` ASCII digits.
    std::optional<std::int64_t> digits(int count) {
        std::int64_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (!digitAhead())
                return std::nullopt;
            value = value * 10 + (m_text[m_at++] - '0');
        }
        return value;
    }
    // ":?dd": two digits with an optional colon before them, or nothing read.
    std::optional<int> pair() {
        const std::size_t start = m_at;
        take(':');
        if (auto value = digits(2))
            return int(*value);
        m_at = start;
        return std::nullopt;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

bool readIso(std::string_view text, int yearDigits, IsoFields &out) {
    IsoScanner in(text);
    const bool negative = in.take('-');
    if (!negative)
        in.take('+');
    const auto year = in.digits(yearDigits);
    if (!year)
        return false;
    out.year = negative ? -*year : *year;
    in.take('-');
    const auto month = in.digits(2);
    in.take('-');
    const auto day = month ? in.digits(2) : std::nullopt;
    if (!day)
        return false;
    out.month = int(*month);
    out.day = int(*day);
    if (in.atEnd())
        return true;
    if (!in.take('T') && !in.take(' '))
        return false;
    const auto hour = in.digits(2);
    if (!hour)
        return false;
    out.hour = int(*hour);
    if (auto minute = in.pair()) {
        out.minute = *minute;
        if (auto second = in.pair()) {
            out.second = *second;
            if (in.take('.') || in.take(',')) {
                if (!in.digitAhead())
                    return false;
                // Digits after the sixth are dropped, however many there are.
                int kept = 0;
                while (in.digitAhead()) {
                    const int digit = int(*in.digits(1));
                    if (kept < 6) {
                        out.micros = out.micros * 10 + digit;
                        ++kept;
                    }
                }
                for (; kept < 6; ++kept)
                    out.micros *= 10;
            }
        }
    }
    if (in.atEnd())
        return true;
    in.take(' ');
    if (in.take('Z') || in.take('z')) {
        out.zone = 0;
    } else {
        const bool west = in.take('-');
        if (!west && !in.take('+'))
            return false;
        const auto hours = in.digits(2);
        if (!hours)
            return false;
        const int minutes = in.pair().value_or(0);
        if (*hours > 23 || minutes > 59)
            return false;
        out.zone = int(*hours * 60 + minutes) * (west ? -1 : 1);
    }
    return in.atEnd();
}

} // namespace

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, int millisecond,
                       int microsecond) {
    auto micros = wallMicros(year, month, day, hour, minute, second, millisecond, microsecond);
    if (!micros)
        throw FormatError("Invalid date-time fields");
    return DateTime(*micros, true);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         int microsecond) {
    auto micros = wallMicros(year, month, day, hour, minute, second, millisecond, microsecond);
    if (!micros)
        throw FormatError("Invalid date-time fields");
    return DateTime(*micros, false);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds, bool isUtc) {
    const DateTime instant(microseconds, true);
    return isUtc ? instant : instant.toLocal();
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
    // The year takes four to six digits; with the hyphens optional, the longest year that lets the
    // rest read wins ("20240301" is 2024-03-01).
    for (int yearDigits = 6; yearDigits >= 4; --yearDigits) {
        IsoFields fields;
        if (!readIso(text, yearDigits, fields))
            continue;
        auto wall = wallMicros(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                               fields.second, fields.micros / 1000, fields.micros % 1000);
        if (!wall)
            return std::nullopt;
        if (!fields.zone)
            return DateTime(*wall, false);
        const std::int64_t instant = *wall - std::int64_t(*fields.zone) * 60 * kMicrosPerSecond;
        if (instant < -kMaxMicros || instant > kMaxMicros)
            return std::nullopt;
        return DateTime(instant, true);
    }
    return std::nullopt;
}

DateTime DateTime::parse(std::string_view text) {
    if (auto value = tryParse(text))
        return *value;
    throw FormatError("Invalid date format " + std::string(text));
}

int DateTime::year() const {
    return static_cast<int>(civilFromDays(floorDiv(m_wall, kMicrosPerDay)).year);
}
int DateTime::month() const {
    return static_cast<int>(civilFromDays(floorDiv(m_wall, kMicrosPerDay)).month);
}
int DateTime::day() const {
    return static_cast<int>(civilFromDays(floorDiv(m_wall, kMicrosPerDay)).day);
}
int DateTime::hour() const {
    return static_cast<int>(floorMod(m_wall, kMicrosPerDay) / (3600 * kMicrosPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>(floorMod(m_wall, 3600 * kMicrosPerSecond) / (60 * kMicrosPerSecond));
}
int DateTime::second() const {
    return static_cast<int>(floorMod(m_wall, 60 * kMicrosPerSecond) / kMicrosPerSecond);
}
int DateTime::millisecond() const {
    return static_cast<int>(floorMod(m_wall, kMicrosPerSecond) / 1000);
}
int DateTime::microsecond() const {
    return static_cast<int>(floorMod(m_wall, 1000));
}
int DateTime::weekday() const {
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(floorMod(floorDiv(m_wall, kMicrosPerDay) + 3, 7)) + 1;
}

std::int64_t DateTime::microsecondsSinceEpoch() const {
    if (m_utc)
        return m_wall;
    const std::int64_t subMillis = floorMod(m_wall, 1000);
    return qtLocal(m_wall).toMSecsSinceEpoch() * 1000 + subMillis;
}

DateTime DateTime::toUtc() const {
    return m_utc ? *this : DateTime(microsecondsSinceEpoch(), true);
}

DateTime DateTime::toLocal() const {
    if (!m_utc)
        return *this;
    const std::int64_t subMillis = floorMod(m_wall, 1000);
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(floorDiv(m_wall, 1000), QTimeZone::utc()).toLocalTime();
    const QDate date = local.date();
    const std::int64_t days =
        daysFromCivil(date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return DateTime(days * kMicrosPerDay + local.time().msecsSinceStartOfDay() * 1000LL + subMillis, false);
}

std::string DateTime::format(char separator) const {
    std::string out = yearText(year());
    out += '-';
    out += pad(month(), 2);
    out += '-';
    out += pad(day(), 2);
    out += separator;
    out += pad(hour(), 2);
    out += ':';
    out += pad(minute(), 2);
    out += ':';
    out += pad(second(), 2);
    out += '.';
    out += pad(millisecond(), 3);
    if (microsecond() != 0)
        out += pad(microsecond(), 3);
    if (m_utc)
        out += 'Z';
    return out;
}

std::string DateTime::toIso8601String() const {
    return format('T');
}
std::string DateTime::toString() const {
    return format(' ');
}

std::size_t DateTime::hash() const {
    return hashFields("DateTime", m_wall, m_utc);
}

namespace json {
DateTime Reader<DateTime>::read(const Json &value, const PathNode &at) {
    if (!value.is_string())
        failType(at, expected, value);
    const auto &text = value.get_ref<const std::string &>();
    if (auto parsed = DateTime::tryParse(text))
        return *parsed;
    failFormat(at, "Invalid date format " + text);
}
} // namespace json

} // namespace voqa
