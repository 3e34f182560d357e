#pragma once

#include "platform/json/json_read.h"
#include "platform/json/value_helpers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voqa::health {

using voqa::operator<<;

// The status of one body segment of the user ("RED", "GREEN", "YELLOW" are the coloured ones).
struct UserBodyFlag {
    std::int64_t bodySegmentId = 0;
    std::string status;
    std::string label; // the segment's name as shown

    static UserBodyFlag fromJson(const json::ObjectReader &r);
    json::Json toJson() const;
    bool operator==(const UserBodyFlag &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

// What the health-score page shows: the score out of 100, the flags to show now and how many there are.
struct HealthScoreState {
    std::int64_t score = 0;
    std::vector<UserBodyFlag> userBodyFlags;
    std::int64_t totalBodyFlags = 0;

    bool operator==(const HealthScoreState &) const = default;
    std::size_t hash() const;
    std::string toString() const;
};

} // namespace voqa::health
