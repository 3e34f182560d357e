#include "workout_repository/json_string_to_int.h"

#include <QByteArray>
#include <QString>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace voqa {

namespace {

// The integer a text spells: blanks around it, an optional sign, then decimal digits or "0x" and hex
// digits. Anything else, a value that does not fit in 64 bits included, spells none.
std::optional<std::int64_t> integerText(const std::string &raw) {
    const QByteArray text = QString::fromStdString(raw).trimmed().toLatin1();
    qsizetype at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    unsigned base = 10;
    if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at == text.size())
        return std::nullopt;
    // The magnitude may reach 2^63 for a negative number only.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : std::uint64_t(INT64_MAX);
    std::uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return std::nullopt;
        if (magnitude > (limit - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (!negative)
        return std::int64_t(magnitude);
    return magnitude == limit ? INT64_MIN : -std::int64_t(magnitude);
}

} // namespace

std::int64_t JsonStringToInt::fromJson(const nlohmann::ordered_json &value) {
    // Out of the 64-bit range a number is not an integer at all, and reads as a text that spells none.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= std::uint64_t(INT64_MAX) ? std::int64_t(v) : 0;
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double whole = std::trunc(value.get<double>());
        constexpr double kTwoTo63 = 9223372036854775808.0; // exact in a double
        if (whole >= -kTwoTo63 && whole < kTwoTo63)
            return std::int64_t(whole);
        return 0;
    }
    if (value.is_string())
        return integerText(value.get_ref<const std::string &>()).value_or(0);
    throw std::invalid_argument(std::string("type '") + value.type_name() +
                                "' is not a subtype of type 'int'");
}

} // namespace voqa
