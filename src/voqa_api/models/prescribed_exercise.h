#pragma once

#include "voqa_api/models/model_members.h"

#include <cstdint>
#include <string>
#include <vector>

namespace voqa::api {

using voqa::operator<<;

// One instruction line of a prescribed exercise (the workout model has a cue type of its own).
struct ExerciseCue {
    std::int64_t id = 0;
    std::int64_t exerciseId = 0;
    std::string label;

    static constexpr std::string_view typeName = "ExerciseCue";
    static constexpr auto fields() {
        using T = ExerciseCue;
        return std::tuple{json::requiredField("id", "id", &T::id),
                          json::requiredField("exerciseId", "exercise_id", &T::exerciseId),
                          json::requiredField("label", "label", &T::label)};
    }
    VOQA_MODEL_MEMBERS(ExerciseCue)
};

struct PrescribedExercise {
    std::int64_t id = 0;
    std::string name;
    bool isBilateral = false;
    std::int64_t recommendedDuration = 0; // seconds
    std::string exerciseVideo;
    std::string exerciseImage;
    std::string exerciseAudioCue;  // audio URL of the form tip
    std::string exerciseAudioName; // audio URL of the spoken name
    std::vector<ExerciseCue> exerciseCues;

    static constexpr std::string_view typeName = "PrescribedExercise";
    static constexpr auto fields() {
        using T = PrescribedExercise;
        return std::tuple{
            json::requiredField("id", "id", &T::id),
            json::requiredField("name", "name", &T::name),
            json::requiredField("isBilateral", "is_bilateral", &T::isBilateral),
            json::defaultedField("recommendedDuration", "recommended_duration", &T::recommendedDuration),
            json::defaultedField("exerciseVideo", "exercise_video", &T::exerciseVideo),
            json::defaultedField("exerciseImage", "exercise_image", &T::exerciseImage),
            json::defaultedField("exerciseAudioCue", "exercise_audio_cue", &T::exerciseAudioCue),
            json::defaultedField("exerciseAudioName", "exercise_audio_name", &T::exerciseAudioName),
            json::requiredField("exerciseCues", "exercise_cues", &T::exerciseCues)};
    }
    VOQA_MODEL_MEMBERS(PrescribedExercise)
};

// The prescriptions of one body segment.
struct BodySegmentExercise {
    std::int64_t bodySegmentId = 0;
    std::string status;
    std::string label;
    std::vector<PrescribedExercise> prescribedExercises;

    static constexpr std::string_view typeName = "BodySegmentExercise";
    static constexpr auto fields() {
        using T = BodySegmentExercise;
        return std::tuple{
            json::requiredField("bodySegmentId", "body_segment_id", &T::bodySegmentId),
            json::requiredField("status", "status", &T::status),
            json::requiredField("label", "label", &T::label),
            // Spelled so on the wire.
            json::requiredField("prescribedExercises", "prescribed_execises", &T::prescribedExercises)};
    }
    VOQA_MODEL_MEMBERS(BodySegmentExercise)
};

} // namespace voqa::api
