/*
 * Builds JSON shaped like the backend's answers for the benchmarks: assessments with four answer
 * options each, a user's value, a series, and the {"result": …} wrapper that turns any of them
 * into answer text. Several fields depend on the id, so a long list mixes null and present
 * thumbnails, both assessment types and bilateral and one-sided assessments.
 */
#pragma once

// Assessments as the backend writes them, with everything a real one carries: answer options with
// images, cues, question and directions.
#include "platform/json/json_read.h"

#include <cstdint>
#include <string>

namespace voqa::bench {

using json::Json;

// For id 6: thumbnail null (6 % 3 == 0), type "Discrete slider" (even id), not bilateral (6 % 5 !=
// 0), sub_assessment_order 6.
inline Json assessmentJson(std::int64_t id, std::int64_t seriesId) {
    Json values = Json::array();
    // Option ids are id * 10 + v with v below 10, so for ids of 0 and up they never repeat across
    // assessments: id 4 gives 40..43. Each value is the option's index as a string.
    for (int v = 0; v < 4; ++v)
        values.push_back(Json{{"id", id * 10 + v},
                              {"description", "Option " + std::to_string(v) + " of the answer scale"},
                              {"assessment_id", id},
                              {"value", std::to_string(v)},
                              {"assessment_value_image",
                               "https://cdn.example.test/values/" + std::to_string(id * 10 + v) + ".png"}});
    return Json{
        {"id", id},
        {"partner_id", 12},
        {"label", "Overhead reach " + std::to_string(id)},
        {"assessment_thumbnail",
         id % 3 == 0 ? Json() : Json("https://cdn.example.test/thumbs/" + std::to_string(id) + ".png")},
        {"assessment_video", "https://cdn.example.test/videos/" + std::to_string(id) + ".mp4"},
        {"assessment_type", id % 2 ? "Multiple Choice" : "Discrete slider"},
        {"assessment_series_id", seriesId},
        {"assessment_category_id", 3},
        {"cues",
         Json::array({"Stand tall with feet hip-width apart", "Raise both arms slowly", "Breathe out"})},
        {"description", "Raise your arms overhead as far as is comfortable and hold for two seconds."},
        {"available_assessment_values", values},
        {"is_bilateral", id % 5 == 0},
        {"assessment_question", "How far can you reach?"},
        {"answering_directions", "Pick the picture that looks most like you"},
        {"sub_assessment_order", id % 7},
        {"primary_assessment_id", nullptr}};
}

// A fixed answer of "2", with both side values null, pointing at the given assessment.
inline Json userValueJson(std::int64_t id, std::int64_t assessmentId) {
    return Json{{"id", id},
                {"user_id", "bench-user"},
                {"voqa_user_id", 7},
                {"partner_id", 12},
                {"assessment_id", assessmentId},
                {"value", "2"},
                {"left_value", nullptr},
                {"right_value", nullptr}};
}

// The order cycles 0..4 as the id grows.
inline Json serieJson(std::int64_t id) {
    return Json{{"id", id},
                {"name", "Series " + std::to_string(id)},
                {"order", id % 5},
                {"description", "Three questions about how freely the shoulder moves"},
                {"thumbnail_url", "https://cdn.example.test/series/" + std::to_string(id) + ".png"}};
}

// {"result": value}, as every answer of the backend.
inline std::string envelope(const Json &result) {
    // Dumped with no indent, so the text is compact.
    return Json{{"result", result}}.dump();
}

} // namespace voqa::bench
