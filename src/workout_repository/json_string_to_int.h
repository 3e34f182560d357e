#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

namespace voqa {

// An identifier given as a number or as numeric text.
struct JsonStringToInt {
    static constexpr std::string_view expected = "int or numeric string"; // in read errors
    // Numbers give their integer part; text gives the integer it spells, or 0; anything else throws.
    static std::int64_t fromJson(const nlohmann::ordered_json &value);
    static nlohmann::ordered_json toJson(std::int64_t value) { return std::to_string(value); }
};

} // namespace voqa
