#pragma once

// Strict readers over nlohmann::ordered_json: nothing is converted (an integer member rejects 5.0 and "5"),
// null counts as missing, and one bad element fails the whole read with a JsonReadError naming its path.

#include "platform/json/enum_table.h"
#include "platform/json/errors.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voqa::json {

using Json = nlohmann::ordered_json;

// Where a value sits in the document. Nodes live on the readers' stack and are only rendered when a read
// fails, so a successful read builds no path text.
class PathNode {
public:
    PathNode() = default; // the document itself
    PathNode(const PathNode &parent, std::string_view key)
        : m_parent(&parent), m_key(key), m_isIndex(false) {}
    PathNode(const PathNode &parent, std::size_t index)
        : m_parent(&parent), m_index(index), m_isIndex(true) {}
    PathNode(const PathNode &) = delete;
    PathNode &operator=(const PathNode &) = delete;

    // `result[3].id`; keys that are not plain identifiers are written `["some key"]`.
    std::string render() const;

private:
    const PathNode *m_parent = nullptr;
    std::string_view m_key;
    std::size_t m_index = 0;
    bool m_isIndex = false;
};

// "integer", "double", "string", ... as used in error texts.
std::string_view typeName(const Json &value);

[[noreturn]] void failType(const PathNode &at, std::string_view expected, const Json &got);
[[noreturn]] void failFormat(const PathNode &at, std::string detail);
[[noreturn]] void failMissing(const PathNode &at);

// A number that may be written with or without a fraction; for the few members that accept both.
struct Number {
    double value = 0;
    bool operator==(const Number &) const = default;
};

class ObjectReader;

// Models read themselves from an object: `static T fromJson(const json::ObjectReader &)`.
template <class T>
concept ObjectModel = requires(const ObjectReader &reader) {
    { T::fromJson(reader) } -> std::same_as<T>;
};

// Reader<T>::read(value, path) reads a present, non-null value of type T or throws JsonReadError.
template <class T> struct Reader;

template <> struct Reader<bool> {
    static constexpr std::string_view expected = "boolean";
    static bool read(const Json &value, const PathNode &at) {
        if (!value.is_boolean())
            failType(at, "boolean", value);
        return value.get<bool>();
    }
};

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)struct Reader<T> {
    static constexpr std::string_view expected = "integer";
    static T read(const Json &value, const PathNode &at) {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                failFormat(at, "integer out of range");
            return static_cast<T>(v);
        }
        if (!value.is_number_integer())
            failType(at, "integer", value);
        const auto v = value.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 &&
             static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
            failFormat(at, "integer out of range");
        return static_cast<T>(v);
    }
};

// A double member takes only numbers written with a fraction; use Number where integers are allowed too.
template <> struct Reader<double> {
    static constexpr std::string_view expected = "double";
    static double read(const Json &value, const PathNode &at) {
        if (!value.is_number_float())
            failType(at, "double", value);
        return value.get<double>();
    }
};

template <> struct Reader<Number> {
    static constexpr std::string_view expected = "number";
    static Number read(const Json &value, const PathNode &at) {
        if (!value.is_number())
            failType(at, "number", value);
        return Number{value.get<double>()};
    }
};

template <> struct Reader<std::string> {
    static constexpr std::string_view expected = "string";
    static std::string read(const Json &value, const PathNode &at) {
        if (!value.is_string())
            failType(at, "string", value);
        return value.get_ref<const std::string &>();
    }
    static std::string take(Json &value, const PathNode &at) {
        if (!value.is_string())
            failType(at, "string", value);
        return std::move(value.get_ref<std::string &>());
    }
};

// Any JSON value but null, taken as it is.
template <> struct Reader<Json> {
    static constexpr std::string_view expected = "value";
    static Json read(const Json &value, const PathNode &at) {
        if (value.is_null())
            failMissing(at);
        return value;
    }
    static Json take(Json &value, const PathNode &at) {
        if (value.is_null())
            failMissing(at);
        return std::move(value);
    }
};

template <TabledEnum E> struct Reader<E> {
    static constexpr std::string_view expected = "string";
    static E read(const Json &value, const PathNode &at) {
        const auto &table = enumTable<E>();
        if (!value.is_string())
            failType(at, "string", value);
        const auto &text = value.get_ref<const std::string &>();
        if (auto found = table.fromWire(text))
            return *found;
        failFormat(at, "\"" + text + "\" is not a " + std::string(table.typeName));
    }
};

// Readers with `static T take(Json &value, const PathNode &at)` move what they can out of a document the
// caller gives up, instead of copying it.
template <class T>
concept TakingReader = requires(Json &value, const PathNode &at) {
    { Reader<T>::take(value, at) } -> std::same_as<T>;
};

template <class T> T takeOrRead(Json &value, const PathNode &at) {
    if constexpr (TakingReader<T>)
        return Reader<T>::take(value, at);
    else
        return Reader<T>::read(value, at);
}

template <class T> struct Reader<std::vector<T>> {
    static constexpr std::string_view expected = "array";
    static std::vector<T> read(const Json &value, const PathNode &at) { return readArray<false>(value, at); }
    static std::vector<T> take(Json &value, const PathNode &at) { return readArray<true>(value, at); }

private:
    template <bool Take, class J> static std::vector<T> readArray(J &value, const PathNode &at) {
        if (!value.is_array())
            failType(at, "array", value);
        std::vector<T> out;
        out.reserve(value.size());
        std::size_t index = 0;
        for (auto &element : value) {
            const PathNode elementAt(at, index++);
            if (element.is_null())
                failType(elementAt, Reader<T>::expected, element);
            if constexpr (Take)
                out.push_back(takeOrRead<T>(element, elementAt));
            else
                out.push_back(Reader<T>::read(element, elementAt));
        }
        return out;
    }
};

// Marks an ObjectReader that may move texts and lists out of its object (see TakingReader).
struct TakeValues {};
inline constexpr TakeValues takeValues{};

class ObjectReader {
public:
    // Throws unless `value` is an object.
    ObjectReader(const Json &value, const PathNode &at);
    // Reads by moving out of `value`, which the caller gives up: what was read is left empty.
    ObjectReader(Json &value, const PathNode &at, TakeValues);

    // Present and not null, of type T.
    template <class T> T required(std::string_view key) const {
        const PathNode at(m_path, key);
        const Json *member = find(key);
        if (!member) {
            if (has(key))
                json::failType(at, Reader<T>::expected, Json());
            failMissing(at);
        }
        return get<T>(*member, at);
    }

    // Absent when missing or null; a present value must still be of type T.
    template <class T> std::optional<T> optional(std::string_view key) const {
        const Json *member = find(key);
        if (!member)
            return std::nullopt;
        const PathNode at(m_path, key);
        return get<T>(*member, at);
    }

    // `fallback` when missing or null; a present value must still be of type T.
    template <class T> T defaulted(std::string_view key, T fallback) const {
        const Json *member = find(key);
        if (!member)
            return fallback;
        const PathNode at(m_path, key);
        return get<T>(*member, at);
    }

    // The member, or null when it is missing or null.
    const Json *find(std::string_view key) const;
    // Whether the key is there at all (null included).
    bool has(std::string_view key) const;

    const Json &value() const { return m_value; }
    const PathNode &path() const { return m_path; }

    // Fails the read at `key` with a type error or a format error of the caller's own.
    [[noreturn]] void failType(std::string_view key, std::string_view expected, const Json &got) const;
    [[noreturn]] void failFormat(std::string_view key, std::string detail) const;

private:
    template <class T> T get(const Json &member, const PathNode &at) const {
        // Only a reader made over a document the caller gave up takes; the value is not const there.
        if (m_takes)
            return takeOrRead<T>(const_cast<Json &>(member), at);
        return Reader<T>::read(member, at);
    }

    const Json &m_value;
    const PathNode &m_path;
    bool m_takes = false;
    // Where the next look-up starts: models read their keys in the order the backend writes them, so
    // each key is usually the member after the last one found.
    mutable std::size_t m_nextMember = 0;
};

template <ObjectModel T> struct Reader<T> {
    static constexpr std::string_view expected = "object";
    static T read(const Json &value, const PathNode &at) { return T::fromJson(ObjectReader(value, at)); }
    static T take(Json &value, const PathNode &at) {
        return T::fromJson(ObjectReader(value, at, takeValues));
    }
};

// Reads a whole document (or sub-document) as T.
template <class T> T read(const Json &document) {
    const PathNode root;
    if (document.is_null())
        failMissing(root);
    return Reader<T>::read(document, root);
}

// The deepest nesting of arrays and objects taken from outside. The JSON library copies, compares and
// writes documents recursively, so a deeper one could run the stack out; no document we read nests
// anywhere near this.
inline constexpr int kMaxJsonDepth = 512;

// Parses JSON text; text that is not JSON (invalid UTF-8 included) or that nests deeper than
// kMaxJsonDepth throws JsonReadError of kind Format, whose text is valid UTF-8.
Json parse(std::string_view text);

// parse() then read<T>().
template <class T> T readText(std::string_view text) {
    return read<T>(parse(text));
}

} // namespace voqa::json
