#pragma once

#include "voqa_api/models/model_members.h"

#include <cstdint>
#include <optional>
#include <string>

namespace voqa::api {

using voqa::operator<<;

// A value the user submitted earlier; it marks its assessment completed.
struct UserAssessmentValue {
    std::int64_t id = 0;
    std::string userId;
    std::int64_t voqaUserId = 0;
    std::int64_t partnerId = 0;
    std::int64_t assessmentId = 0;
    std::optional<std::string> value;
    std::optional<std::string> leftValue;
    std::optional<std::string> rightValue;

    static constexpr std::string_view typeName = "UserAssessmentValue";
    static constexpr auto fields() {
        using T = UserAssessmentValue;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("userId", "user_id", &T::userId),
                          json::requiredField("voqaUserId", "voqa_user_id", &T::voqaUserId),
                          json::requiredField("partnerId", "partner_id", &T::partnerId),
                          json::requiredField("assessmentId", "assessment_id", &T::assessmentId),
                          json::optionalField("value", "value", &T::value),
                          json::optionalField("leftValue", "left_value", &T::leftValue),
                          json::optionalField("rightValue", "right_value", &T::rightValue)};
    }
    VOQA_MODEL_MEMBERS(UserAssessmentValue)
};

} // namespace voqa::api
