#pragma once

// Valid backend payloads for tests, built as JSON so cases can change one member at a time.

#include "platform/json/json_read.h"

#include <cstdint>
#include <optional>
#include <string>

namespace voqa::test {

using json::Json;

inline Json assessmentJson(std::int64_t id, std::optional<std::int64_t> seriesId = std::nullopt,
                           std::string thumbnail = "https://cdn.test/a.png") {
    Json j = Json::object();
    j["id"] = id;
    j["partner_id"] = 3;
    j["label"] = "Assessment " + std::to_string(id);
    j["assessment_thumbnail"] = thumbnail;
    j["assessment_video"] = "https://cdn.test/a.mp4";
    j["assessment_type"] = "Multiple Choice";
    j["assessment_series_id"] = seriesId ? Json(*seriesId) : Json();
    j["assessment_category_id"] = 4;
    j["cues"] = Json::array({"Stand tall", "Breathe"});
    j["description"] = "How far can you reach?";
    j["available_assessment_values"] =
        Json::array({Json{{"id", 11},
                          {"description", "Far"},
                          {"assessment_id", id},
                          {"value", "3"},
                          {"assessment_value_image", "https://cdn.test/v.png"}}});
    j["is_bilateral"] = false;
    j["assessment_question"] = "Reach";
    j["answering_directions"] = "Pick one";
    j["sub_assessment_order"] = 1;
    j["primary_assessment_id"] = nullptr;
    return j;
}

inline Json userValueJson(std::int64_t id, std::int64_t assessmentId, std::string userId = "user-1") {
    return Json{{"id", id},
                {"user_id", userId},
                {"voqa_user_id", 77},
                {"partner_id", 3},
                {"assessment_id", assessmentId},
                {"value", "3"},
                {"left_value", nullptr},
                {"right_value", nullptr}};
}

inline Json serieJson(std::int64_t id, std::string name = "Series") {
    return Json{{"id", id},
                {"name", name + " " + std::to_string(id)},
                {"order", 2},
                {"description", "A series"},
                {"thumbnail_url", "https://cdn.test/s.png"}};
}

inline Json categoryJson(std::int64_t id, Json series = Json::array()) {
    return Json{
        {"id", id}, {"name", "Category " + std::to_string(id)}, {"order", 5}, {"assessment_series", series}};
}

inline Json exerciseJson(std::int64_t id) {
    return Json{{"id", id},
                {"name", "Exercise " + std::to_string(id)},
                {"is_bilateral", true},
                {"recommended_duration", 30},
                {"exercise_video", "https://cdn.test/e.mp4"},
                {"exercise_image", "https://cdn.test/e.png"},
                {"exercise_audio_cue", "https://cdn.test/tip.mp3"},
                {"exercise_audio_name", "https://cdn.test/name.mp3"},
                {"exercise_cues", Json::array({Json{{"id", 1}, {"exercise_id", id}, {"label", "Slowly"}}})}};
}

inline Json segmentJson(std::int64_t id, Json exercises) {
    return Json{{"body_segment_id", id},
                {"status", "flagged"},
                {"label", "Segment " + std::to_string(id)},
                {"prescribed_execises", std::move(exercises)}};
}

// {"result": value}, as text.
inline std::string envelope(const Json &result) {
    return Json{{"result", result}}.dump();
}

} // namespace voqa::test
