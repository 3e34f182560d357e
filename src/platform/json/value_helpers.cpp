#include "platform/json/value_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace voqa {

namespace json {

namespace {

bool isIntegerType(const Json &value) {
    return value.is_number_integer();
} // unsigned included

} // namespace

bool deepEquals(const Json &a, const Json &b) {
    if (a.is_number() && b.is_number()) {
        if (isIntegerType(a) && isIntegerType(b)) {
            if (a.is_number_unsigned() != b.is_number_unsigned()) {
                // A signed value only equals an unsigned one when it is not negative.
                const auto &s = a.is_number_unsigned() ? b : a;
                const auto &u = a.is_number_unsigned() ? a : b;
                const auto sv = s.get<std::int64_t>();
                return sv >= 0 && static_cast<std::uint64_t>(sv) == u.get<std::uint64_t>();
            }
            return a == b;
        }
        return a.get<double>() == b.get<double>();
    }
    if (a.type() != b.type())
        return false;
    if (a.is_object()) {
        if (a.size() != b.size())
            return false;
        const auto &bo = b.get_ref<const Json::object_t &>();
        for (const auto &[key, value] : a.get_ref<const Json::object_t &>()) {
            auto found = std::find_if(bo.begin(), bo.end(),
                                      [&, &k = key](const auto &member) { return member.first == k; });
            if (found == bo.end() || !deepEquals(value, found->second))
                return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!deepEquals(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

std::size_t deepHash(const Json &value) {
    switch (value.type()) {
    case Json::value_t::number_integer:
        return std::hash<std::int64_t>{}(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::hash<std::int64_t>{}(static_cast<std::int64_t>(u));
        return std::hash<std::uint64_t>{}(u);
    }
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        // Integral doubles hash like the integer they equal.
        if (std::trunc(d) == d && std::abs(d) < 9.2e18)
            return std::hash<std::int64_t>{}(static_cast<std::int64_t>(d));
        return std::hash<double>{}(d);
    }
    case Json::value_t::object: {
        // Member order does not matter, so members are combined with a commutative sum.
        std::size_t sum = 0;
        for (const auto &[key, member] : value.get_ref<const Json::object_t &>())
            sum += hashCombine(std::hash<std::string>{}(key), deepHash(member));
        return hashCombine(0x0b1ec7, sum);
    }
    case Json::value_t::array: {
        std::size_t seed = 0xa11a7;
        for (const auto &element : value)
            seed = hashCombine(seed, deepHash(element));
        return seed;
    }
    case Json::value_t::string:
        return std::hash<std::string>{}(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? 0x7e57 : 0xfa15e;
    default:
        return 0;
    }
}

} // namespace json

std::string doubleText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form, e.g. "-1.2345e+02".
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // value = 0.digits * 10^n

    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits.front();
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? "+" : "-";
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string jsonText(const json::Json &value) {
    using json::Json;
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return doubleText(value.get<double>());
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::array: {
        std::string out = "[";
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                out += ", ";
            first = false;
            out += jsonText(element);
        }
        return out + "]";
    }
    case Json::value_t::object: {
        std::string out = "{";
        bool first = true;
        for (const auto &[key, member] : value.get_ref<const Json::object_t &>()) {
            if (!first)
                out += ", ";
            first = false;
            out += key;
            out += ": ";
            out += jsonText(member);
        }
        return out + "}";
    }
    default:
        return {};
    }
}

} // namespace voqa
