#pragma once

// Value-class helpers: hashes that agree with ==, the "Name(field: value, ...)" text forms, and deep
// equality for JSON values.

#include "platform/json/enum_table.h"
#include "platform/json/json_read.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace voqa {

inline std::size_t hashCombine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

namespace json {
// Deep equality: objects compare by key regardless of member order, arrays element by element; numbers by
// value, so 5 equals 5.0.
bool deepEquals(const Json &a, const Json &b);
// Agrees with deepEquals.
std::size_t deepHash(const Json &value);
} // namespace json

template <class T>
concept HashMember = requires(const T &value) {
    { value.hash() } -> std::convertible_to<std::size_t>;
};

// Overloads are declared before any is defined so that nested containers find each other.
template <class T> std::size_t hashOf(const T &value);
template <class T> std::size_t hashOf(const std::optional<T> &value);
template <class T> std::size_t hashOf(const std::vector<T> &values);
template <class K, class V> std::size_t hashOf(const std::map<K, V> &values);
template <class T> std::size_t hashOf(const std::shared_ptr<const T> &value);

// A shared immutable value counts by what it holds: equal when both hold equal values or both none.
template <class T> bool sameValue(const T &a, const T &b) {
    return a == b;
}
template <class T> bool sameValue(const std::shared_ptr<const T> &a, const std::shared_ptr<const T> &b) {
    return a == b || (a && b && *a == *b);
}

template <class T> std::size_t hashOf(const std::optional<T> &value) {
    return value ? hashCombine(0x51ed27, hashOf(*value)) : 0x2545f491;
}

// Agrees with sameValue: none hashes as an absent optional.
template <class T> std::size_t hashOf(const std::shared_ptr<const T> &value) {
    return value ? hashCombine(0x51ed27, hashOf(*value)) : 0x2545f491;
}

template <class T> std::size_t hashOf(const std::vector<T> &values) {
    std::size_t seed = hashCombine(0x6a09e667, values.size());
    for (const auto &value : values)
        seed = hashCombine(seed, hashOf(value));
    return seed;
}

template <class K, class V> std::size_t hashOf(const std::map<K, V> &values) {
    std::size_t seed = hashCombine(0x3c6ef372, values.size());
    for (const auto &[key, value] : values)
        seed = hashCombine(hashCombine(seed, hashOf(key)), hashOf(value));
    return seed;
}

template <class T> std::size_t hashOf(const T &value) {
    if constexpr (HashMember<T>)
        return value.hash();
    else if constexpr (std::same_as<T, json::Json>)
        return json::deepHash(value);
    else if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::same_as<T, json::Number>)
        return std::hash<double>{}(value.value);
    else if constexpr (std::convertible_to<const T &, std::string_view>)
        return std::hash<std::string_view>{}(std::string_view(value));
    else
        return std::hash<T>{}(value);
}

// Seeds with the type's name so that two models with equal fields but different types hash apart.
template <class... Fields> std::size_t hashFields(std::string_view typeName, const Fields &...fields) {
    std::size_t seed = std::hash<std::string_view>{}(typeName);
    ((seed = hashCombine(seed, hashOf(fields))), ...);
    return seed;
}

// Functor for unordered containers of value types.
struct ValueHash {
    template <class T> std::size_t operator()(const T &value) const { return hashOf(value); }
};

// --- text forms ---

template <class T>
concept TextFormMember = requires(const T &value) {
    { value.toString() } -> std::convertible_to<std::string>;
};

// Shortest text that reads back as the same double, with ".0" on integral values, exponents from 1e21
// and below 1e-6 ("1e+21", "1e-7"), "NaN", "Infinity" and "-Infinity".
std::string doubleText(double value);
// JSON values written for people: {key: value, ...}, [a, b], texts without quotes, null as "null".
std::string jsonText(const json::Json &value);

template <class T> void appendText(std::string &out, const T &value);
template <class T> void appendText(std::string &out, const std::optional<T> &value);
template <class T> void appendText(std::string &out, const std::vector<T> &values);
template <class K, class V> void appendText(std::string &out, const std::map<K, V> &values);

template <class T> void appendText(std::string &out, const std::optional<T> &value) {
    if (value)
        appendText(out, *value);
    else
        out += "null";
}

template <class T> void appendText(std::string &out, const std::vector<T> &values) {
    out += '[';
    bool first = true;
    for (const auto &value : values) {
        if (!first)
            out += ", ";
        first = false;
        appendText(out, value);
    }
    out += ']';
}

template <class K, class V> void appendText(std::string &out, const std::map<K, V> &values) {
    out += '{';
    bool first = true;
    for (const auto &[key, value] : values) {
        if (!first)
            out += ", ";
        first = false;
        appendText(out, key);
        out += ": ";
        appendText(out, value);
    }
    out += '}';
}

template <class T> void appendText(std::string &out, const T &value) {
    if constexpr (TextFormMember<T>)
        out += value.toString();
    else if constexpr (std::same_as<T, bool>)
        out += value ? "true" : "false";
    else if constexpr (json::TabledEnum<T>)
        out += json::enumTable<T>().textForm(value);
    else if constexpr (std::integral<T>)
        out += std::to_string(value);
    else if constexpr (std::floating_point<T>)
        out += doubleText(value);
    else if constexpr (std::same_as<T, json::Number>)
        out += doubleText(value.value);
    else if constexpr (std::same_as<T, json::Json>)
        out += jsonText(value);
    else
        out += std::string_view(value);
}

template <class T> std::string textForm(const T &value) {
    std::string out;
    appendText(out, value);
    return out;
}

// "Equipment(id: 1, label: Band)": TextForm("Equipment").field("id", id).field("label", label).str()
class TextForm {
public:
    explicit TextForm(std::string_view typeName) : m_out(typeName) { m_out += '('; }
    template <class T> TextForm &field(std::string_view name, const T &value) {
        if (!m_first)
            m_out += ", ";
        m_first = false;
        m_out += name;
        m_out += ": ";
        appendText(m_out, value);
        return *this;
    }
    std::string str() {
        m_out += ')';
        return std::move(m_out);
    }

private:
    std::string m_out;
    bool m_first = true;
};

// Lets test frameworks and streams print any value type through its text form.
template <TextFormMember T> std::ostream &operator<<(std::ostream &os, const T &value) {
    return os << value.toString();
}

} // namespace voqa
