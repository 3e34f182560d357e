#pragma once

// Value models described once by a table of their fields, from which reading, writing, hashing and the
// text form follow in field order:
//
//   struct Equipment {
//       std::int64_t id = 0;
//       std::string label;
//       static constexpr std::string_view typeName = "Equipment";
//       static constexpr auto fields() {
//           return std::tuple{json::requiredField("id", "id", &Equipment::id),
//                             json::requiredField("label", "label", &Equipment::label)};
//       }
//   };
//   json::readModel<Equipment>(reader), json::writeModel(e), json::hashModel(e), json::modelText(e)
//
// A value that never goes on the wire (a screen's state) lists only local fields and takes
// VOQA_VALUE_MEMBERS for its hash, text form and equality.

#include "platform/json/json_read.h"
#include "platform/json/json_write.h"
#include "platform/json/value_helpers.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace voqa::json {

enum class Presence {
    Required,  // missing or null fails the read
    Optional,  // missing or null gives an absent value (the member is a std::optional)
    Defaulted, // missing or null gives the type's empty value: 0, "", false, an empty list
    Local,     // not on the wire: never read or written, but part of hash and text form
    Shown,     // a view of data held elsewhere: in the text form only, neither compared nor hashed
};

template <class Owner, class T, Presence P> struct Field {
    static constexpr Presence presence = P;
    std::string_view name; // in the text form
    std::string_view key;  // on the wire
    T Owner::*member;
};

template <class Owner, class T>
constexpr auto requiredField(std::string_view name, std::string_view key, T Owner::*member) {
    return Field<Owner, T, Presence::Required>{name, key, member};
}
template <class Owner, class T>
constexpr auto optionalField(std::string_view name, std::string_view key, std::optional<T> Owner::*member) {
    return Field<Owner, std::optional<T>, Presence::Optional>{name, key, member};
}
template <class Owner, class T>
constexpr auto defaultedField(std::string_view name, std::string_view key, T Owner::*member) {
    return Field<Owner, T, Presence::Defaulted>{name, key, member};
}
template <class Owner, class T> constexpr auto localField(std::string_view name, T Owner::*member) {
    return Field<Owner, T, Presence::Local>{name, {}, member};
}
template <class Owner, class T> constexpr auto shownField(std::string_view name, T Owner::*member) {
    return Field<Owner, T, Presence::Shown>{name, {}, member};
}

// A required field whose wire form is not its member's: `Converter::fromJson(const Json &)` gives the
// member (throwing std::invalid_argument for a value it does not take), `Converter::toJson(member)` the wire
// value, and `Converter::expected` names the accepted forms in error texts.
template <class Owner, class T, class Converter> struct ConvertedField {
    std::string_view name;
    std::string_view key;
    T Owner::*member;
};

template <class Converter, class Owner, class T>
constexpr auto convertedField(std::string_view name, std::string_view key, T Owner::*member) {
    return ConvertedField<Owner, T, Converter>{name, key, member};
}

// Whether a field takes part in equality and hash.
template <class F> inline constexpr bool comparedField = true;
template <class Owner, class T> inline constexpr bool comparedField<Field<Owner, T, Presence::Shown>> = false;

namespace detail {
template <class Owner, class T, Presence P>
void readField(const ObjectReader &r, Owner &out, const Field<Owner, T, P> &f) {
    if constexpr (P == Presence::Required)
        out.*f.member = r.required<T>(f.key);
    else if constexpr (P == Presence::Optional)
        out.*f.member = r.optional<typename T::value_type>(f.key);
    else if constexpr (P == Presence::Defaulted)
        out.*f.member = r.defaulted<T>(f.key, T{});
}

template <class Owner, class T, Presence P>
void writeField(ObjectWriter &writer, const Owner &value, const Field<Owner, T, P> &f) {
    if constexpr (P != Presence::Local && P != Presence::Shown)
        writer.add(f.key, value.*f.member);
}

template <class Owner, class T, class Converter>
void readField(const ObjectReader &r, Owner &out, const ConvertedField<Owner, T, Converter> &f) {
    // Missing and null fail like a value of the wrong type.
    const Json *member = r.find(f.key);
    if (!member)
        r.failType(f.key, Converter::expected, Json());
    try {
        out.*f.member = Converter::fromJson(*member);
    } catch (const std::invalid_argument &) {
        r.failType(f.key, Converter::expected, *member);
    }
}

template <class Owner, class T, class Converter>
void writeField(ObjectWriter &writer, const Owner &value, const ConvertedField<Owner, T, Converter> &f) {
    writer.add(f.key, Converter::toJson(value.*f.member));
}

template <class Owner, class F> std::size_t hashField(std::size_t seed, const Owner &value, const F &field) {
    if constexpr (comparedField<F>)
        return hashCombine(seed, hashOf(value.*field.member));
    else
        return seed;
}

template <class Owner, class F> bool fieldEquals(const Owner &a, const Owner &b, const F &field) {
    if constexpr (comparedField<F>)
        return sameValue(a.*field.member, b.*field.member);
    else
        return true;
}
} // namespace detail

// Reads the fields in table order; local fields keep their initial values.
template <class T> T readModel(const ObjectReader &r) {
    T value{};
    std::apply([&](const auto &...field) { (detail::readField(r, value, field), ...); }, T::fields());
    return value;
}

// The wire fields in table order.
template <class T> Json writeModel(const T &value) {
    ObjectWriter writer;
    std::apply([&](const auto &...field) { (detail::writeField(writer, value, field), ...); }, T::fields());
    return writer.take();
}

// Every compared field, the type's name as seed.
template <class T> std::size_t hashModel(const T &value) {
    std::size_t seed = std::hash<std::string_view>{}(T::typeName);
    std::apply([&](const auto &...field) { ((seed = detail::hashField(seed, value, field)), ...); },
               T::fields());
    return seed;
}

// Every compared field equal; for a type that cannot default its equality.
template <class T> bool modelEquals(const T &a, const T &b) {
    return std::apply([&](const auto &...field) { return (detail::fieldEquals(a, b, field) && ...); },
                      T::fields());
}

// "Type(field: value, ...)" over every field.
template <class T> std::string modelText(const T &value) {
    TextForm form(T::typeName);
    std::apply([&](const auto &...field) { (form.field(field.name, value.*field.member), ...); },
               T::fields());
    return form.str();
}

} // namespace voqa::json

// The members a table-described value shares: hash and text form from its field table, and value equality
// over all fields.
#define VOQA_VALUE_MEMBERS(Type)                                                                             \
    std::size_t hash() const {                                                                               \
        return ::voqa::json::hashModel(*this);                                                               \
    }                                                                                                        \
    std::string toString() const {                                                                           \
        return ::voqa::json::modelText(*this);                                                               \
    }                                                                                                        \
    bool operator==(const Type &) const = default;

// ... and ordered writing, for a model that is only ever written.
#define VOQA_WRITTEN_MODEL_MEMBERS(Type)                                                                     \
    ::voqa::json::Json toJson() const {                                                                      \
        return ::voqa::json::writeModel(*this);                                                              \
    }                                                                                                        \
    VOQA_VALUE_MEMBERS(Type)

// ... and strict reading.
#define VOQA_MODEL_MEMBERS(Type)                                                                             \
    static Type fromJson(const ::voqa::json::ObjectReader &reader) {                                         \
        return ::voqa::json::readModel<Type>(reader);                                                        \
    }                                                                                                        \
    VOQA_WRITTEN_MODEL_MEMBERS(Type)
