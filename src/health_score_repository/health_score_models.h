#pragma once

#include "platform/json/value_model.h"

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

    static constexpr std::string_view typeName = "UserBodyFlag";
    static constexpr auto fields() {
        using T = UserBodyFlag;
        return std::tuple{json::requiredField("bodySegmentId", "body_segment_id", &T::bodySegmentId),
                          json::requiredField("status", "status", &T::status),
                          json::requiredField("label", "label", &T::label)};
    }
    VOQA_MODEL_MEMBERS(UserBodyFlag)
};

// What the health-score page shows: the score out of 100, the flags to show now and how many there are.
struct HealthScoreState {
    std::int64_t score = 0;
    std::vector<UserBodyFlag> userBodyFlags;
    std::int64_t totalBodyFlags = 0;

    static constexpr std::string_view typeName = "HealthScoreState";
    static constexpr auto fields() {
        using T = HealthScoreState;
        return std::tuple{json::localField("score", &T::score),
                          json::localField("userBodyFlags", &T::userBodyFlags),
                          json::localField("totalBodyFlags", &T::totalBodyFlags)};
    }
    VOQA_VALUE_MEMBERS(HealthScoreState)
};

} // namespace voqa::health
