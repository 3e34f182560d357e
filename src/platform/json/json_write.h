#pragma once

// Writing models back to JSON with their keys in field order.

#include "platform/json/json_read.h"

#include <optional>
#include <string>
#include <vector>

namespace voqa::json {

template <class T>
concept JsonWritable = requires(const T &value) {
    { value.toJson() } -> std::convertible_to<Json>;
};

template <class T> Json toJsonValue(const T &value) {
    if constexpr (JsonWritable<T>)
        return value.toJson();
    else if constexpr (TabledEnum<T>)
        return std::string(enumTable<T>().wire(value));
    else if constexpr (std::same_as<T, Number>)
        return value.value;
    else
        return Json(value);
}

template <class T> Json toJsonValue(const std::optional<T> &value) {
    return value ? toJsonValue(*value) : Json();
}

template <class T> Json toJsonValue(const std::vector<T> &values) {
    Json out = Json::array();
    for (const auto &value : values)
        out.push_back(toJsonValue(value));
    return out;
}

// Builds an object member by member, in the order of the calls.
class ObjectWriter {
public:
    template <class T> ObjectWriter &add(std::string_view key, const T &value) {
        m_object.emplace(std::string(key), toJsonValue(value));
        return *this;
    }
    Json take() { return std::move(m_object); }

private:
    Json m_object = Json::object();
};

} // namespace voqa::json
