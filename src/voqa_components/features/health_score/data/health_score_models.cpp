/*
 * Reads and writes body flags as JSON and gives a body flag and the health-score state a hash and
 * a readable text form. fromJson and toJson use the same three keys, body_segment_id, status and
 * label. The hash and the text form of each type cover the same fields its defaulted operator==
 * compares.
 */
#include "voqa_components/features/health_score/data/health_score_models.h"

#include "platform/json/json_write.h"

namespace voqa::health {

UserBodyFlag UserBodyFlag::fromJson(const json::ObjectReader &r) {
    UserBodyFlag f;
    f.bodySegmentId = r.required<std::int64_t>("body_segment_id");
    f.status = r.required<std::string>("status");
    f.label = r.required<std::string>("label");
    return f;
}

json::Json UserBodyFlag::toJson() const {
    return json::ObjectWriter()
        .add("body_segment_id", bodySegmentId)
        .add("status", status)
        .add("label", label)
        .take();
}

std::size_t UserBodyFlag::hash() const {
    // The hash takes every compared field, so two flags that compare equal produce the same hash.
    return hashFields("UserBodyFlag", bodySegmentId, status, label);
}

std::string UserBodyFlag::toString() const {
    return TextForm("UserBodyFlag")
        .field("bodySegmentId", bodySegmentId)
        .field("status", status)
        .field("label", label)
        .str();
}

std::size_t HealthScoreState::hash() const {
    // The flag list goes into the hash along with score and total, so a state holding a different
    // set of visible flags hashes as a different value.
    return hashFields("HealthScoreState", score, userBodyFlags, totalBodyFlags);
}

std::string HealthScoreState::toString() const {
    return TextForm("HealthScoreState")
        .field("score", score)
        .field("userBodyFlags", userBodyFlags)
        .field("totalBodyFlags", totalBodyFlags)
        .str();
}

} // namespace voqa::health
