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

#include "platform/json/json_read.h"
#include "platform/json/json_write.h"
#include "platform/json/value_helpers.h"

#include <optional>
#include <string_view>
#include <tuple>

namespace voqa::json {

enum class Presence {
    Required,  // missing or null fails the read
    Optional,  // missing or null gives an absent value (the member is a std::optional)
    Defaulted, // missing or null gives the type's empty value: 0, "", false, an empty list
    Local,     // not on the wire: never read or written, but part of hash and text form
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
    if constexpr (P != Presence::Local)
        writer.add(f.key, value.*f.member);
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

// Every field, the type's name as seed.
template <class T> std::size_t hashModel(const T &value) {
    return std::apply([&](const auto &...field) { return hashFields(T::typeName, value.*field.member...); },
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
