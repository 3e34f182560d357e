#pragma once

// Assessments of each answer kind, with numbered options, for the screens' tests.

#include "api_samples.h"
#include "platform/json/json_read.h"
#include "voqa_api/models/assessment.h"

#include <string>

namespace voqa::test {

struct QuestionShape {
    std::int64_t id = 7;
    std::string type = "Multiple Choice"; // the JSON text of the answer kind
    int options = 3;                      // option n: description "Option n", value "vn", image ".../n.png"
    std::string video{};
    bool bilateral = false;
    std::string question = "Reach";
    std::string label = "Overhead Reach";
    std::string directions = "Pick one";
};

inline api::Assessment questionAssessment(const QuestionShape &shape) {
    Json j = assessmentJson(shape.id);
    j["assessment_type"] = shape.type;
    j["assessment_video"] = shape.video;
    j["is_bilateral"] = shape.bilateral;
    j["assessment_question"] = shape.question;
    j["label"] = shape.label;
    j["answering_directions"] = shape.directions;
    Json options = Json::array();
    for (int n = 1; n <= shape.options; ++n)
        options.push_back(Json{{"id", 100 + n},
                               {"description", "Option " + std::to_string(n)},
                               {"assessment_id", shape.id},
                               {"value", "v" + std::to_string(n)},
                               {"assessment_value_image", "https://cdn.test/" + std::to_string(n) + ".png"}});
    j["available_assessment_values"] = options;
    return json::read<api::Assessment>(j);
}

} // namespace voqa::test
