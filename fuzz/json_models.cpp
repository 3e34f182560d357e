// Response bodies from the backend, read by every model that takes JSON from outside.
#include "health_score_repository/health_score_models.h"
#include "platform/json/errors.h"
#include "platform/json/json_read.h"
#include "voqa_api/models/assessment.h"
#include "voqa_api/models/assessments_dimensions.h"
#include "voqa_api/models/prescribed_exercise.h"
#include "voqa_api/models/relief_response.h"
#include "voqa_api/models/user_assessment_value.h"
#include "workout_repository/workout.h"
#include "workout_repository/workout_template.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace voqa;

namespace {

// A model, and a list of it, read from the document or from its "result" member as the API client does.
template <class T> void readAs(const json::Json &document) {
    for (const json::Json *at : {&document, document.is_object() && document.contains("result")
                                                ? &document["result"]
                                                : static_cast<const json::Json *>(nullptr)}) {
        if (!at)
            continue;
        try {
            json::read<T>(*at);
        } catch (const JsonReadError &) {
        }
        try {
            json::read<std::vector<T>>(*at);
        } catch (const JsonReadError &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    json::Json document;
    try {
        document = json::parse(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const JsonReadError &) {
        return 0;
    }
    readAs<api::Assessment>(document);
    readAs<api::AvailableAssessmentValue>(document);
    readAs<api::AssessmentsDimensions>(document);
    readAs<api::UserAssessmentValue>(document);
    readAs<api::PrescribedExercise>(document);
    readAs<api::BodySegmentExercise>(document);
    readAs<api::ReliefResponse>(document);
    readAs<workout::Workout>(document);
    readAs<workout::WorkoutTemplate>(document);
    readAs<workout::WorkoutCategory>(document);
    readAs<workout::TemplateAttributes>(document);
    readAs<health::UserBodyFlag>(document);
    return 0;
}
