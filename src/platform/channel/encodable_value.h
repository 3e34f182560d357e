#pragma once

#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace voqa::channel {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<EncodableValue, EncodableValue>;

// A value the standard codec can carry: null, booleans, numbers, text (UTF-8), typed lists, lists and
// maps. The variant is held, not inherited, so that std's variant comparisons never see the recursion.
class EncodableValue {
public:
    // The alternatives are in the order of the standard codec's type bytes.
    using Variant =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                     std::vector<std::uint8_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                     std::vector<double>, EncodableList, EncodableMap, std::vector<float>>;

    EncodableValue() = default;
    template <typename T>
    requires(!std::same_as<std::remove_cvref_t<T>, EncodableValue> && std::is_constructible_v<Variant, T &&>)
        EncodableValue(T &&value)
        : m_value(std::forward<T>(value)) {}
    // Without this a string literal could become a bool.
    EncodableValue(const char *text) : m_value(std::string(text)) {}
    EncodableValue(const QString &text) : m_value(text.toStdString()) {}

    const Variant &variant() const { return m_value; }
    std::size_t index() const { return m_value.index(); }
    bool isNull() const { return holds<std::monostate>(); }

    template <typename T> bool holds() const { return std::holds_alternative<T>(m_value); }
    template <typename T> const T *getIf() const { return std::get_if<T>(&m_value); }
    template <typename T> T *getIf() { return std::get_if<T>(&m_value); }

    // The integer held as int32 or int64; none for anything else.
    std::optional<std::int64_t> longValue() const;
    // The text held; none for anything else.
    std::optional<QString> stringValue() const;

    // Same kind and same contents; doubles compare as numbers (NaN is unequal to itself).
    friend bool operator==(const EncodableValue &a, const EncodableValue &b);
    // A total order over every value (NaN included) so any decoded value can be a map key. Each pair of
    // nested values is compared once, so the cost is linear in the smaller value's size.
    friend std::strong_ordering compare(const EncodableValue &a, const EncodableValue &b);
    friend bool operator<(const EncodableValue &a, const EncodableValue &b) { return compare(a, b) < 0; }

    // How many pairs of values `compare` has looked at on this thread, nested ones included.
    static std::uint64_t comparisonCount();

private:
    Variant m_value;
};

} // namespace voqa::channel
