#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace voqa::json {

template <class E> struct EnumEntry {
    E value;
    std::string_view wire; // text on the wire, compared exactly
    std::string_view name; // the value's own name, used in text forms
};

// The wire texts of an enumeration. An enumeration takes part in the generic readers, writers, hashes and
// text forms when its namespace declares `const EnumTable<E> &voqaEnumTable(E)` (found by ADL).
template <class E> struct EnumTable {
    std::string_view typeName;
    std::span<const EnumEntry<E>> entries;

    constexpr std::optional<E> fromWire(std::string_view text) const {
        for (const auto &entry : entries)
            if (entry.wire == text)
                return entry.value;
        return std::nullopt;
    }
    constexpr std::string_view wire(E value) const {
        for (const auto &entry : entries)
            if (entry.value == value)
                return entry.wire;
        return {};
    }
    constexpr std::string_view name(E value) const {
        for (const auto &entry : entries)
            if (entry.value == value)
                return entry.name;
        return {};
    }
    // "AssessmentType.dropdown"
    std::string textForm(E value) const {
        std::string out(typeName);
        out += '.';
        out += name(value);
        return out;
    }
};

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires(E e) {
    { voqaEnumTable(e) } -> std::convertible_to<const EnumTable<E> &>;
};

template <TabledEnum E> const EnumTable<E> &enumTable() {
    return voqaEnumTable(E{});
}

} // namespace voqa::json
