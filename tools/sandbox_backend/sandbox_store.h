#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace voqa::sandbox {

using Json = nlohmann::ordered_json;

// A fixture file that is missing, not JSON, or inconsistent with the others.
class FixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a route answers: an HTTP status and the JSON envelope.
struct Reply {
    int status = 200;
    Json body;

    static Reply ok(Json result);
    static Reply refused(int status, const std::string &message);
};

// The backend's data: the fixtures as loaded, plus what clients post while it runs (assessment values,
// generated workouts). Every operation answers one endpoint.
class SandboxStore {
public:
    // Reads every fixture file of `dir` (a folder on disk or in the resources); throws FixtureError.
    explicit SandboxStore(const QString &dir);

    Reply assessments() const;
    Reply assessment(qint64 id) const;
    Reply assessmentValues(const std::string &userId) const;
    Reply submitAssessmentValues(const QByteArray &body);
    Reply assessmentsDimensions() const;
    Reply partnerExercise(qint64 id) const;
    Reply bodySegmentExercises(const std::string &userId, bool excludeAllEquipment) const;
    Reply reliefNextPage(qint64 reliefId, const QByteArray &body) const;

    Reply equipment() const;
    Reply templateAttributes() const;
    Reply templateList(const std::optional<std::string> &tags) const;
    Reply generateFromTemplate(qint64 templateId, const std::string &userId);
    // `query`: the request's query pairs in order ("duration", "area_of_body", "modality", "user_id",
    // "available_equipment[<id>]").
    Reply generateFromAttributes(const std::vector<std::pair<std::string, std::string>> &query);

    Reply healthScore(const std::string &userId) const;
    Reply bodyFlags(const std::string &userId) const;

private:
    struct Exercise {
        qint64 id = 0;
        Json raw;
        std::vector<qint64> equipment;
        std::vector<std::string> areas;
        std::vector<std::string> modalities;
        std::vector<std::string> roles;
    };
    struct Segment {
        qint64 id = 0;
        std::string label;
        std::vector<qint64> exerciseIds;
    };
    struct HealthProfile {
        Json score; // an integer, or null when the user has none yet
        std::map<qint64, std::string> statuses;
    };
    struct ReliefEdge {
        std::optional<std::vector<std::string>> answers; // none: always taken
        std::optional<qint64> to;                        // none: the flow ends
    };
    struct ReliefNode {
        qint64 id = 0;
        Json page;
        std::vector<ReliefEdge> edges;
    };
    struct Relief {
        qint64 startNode = 0;
        std::map<qint64, ReliefNode> nodes;
    };
    struct Slot {
        qint64 exerciseId = 0;
        Json settings; // duration, rest, reps, sets, is_amrap, is_timed
    };
    struct Block {
        std::string name;
        std::string description;
        qint64 repetitions = 1;
        std::vector<Slot> moves;
    };
    struct Template {
        Json listing; // the catalogue entry as served
        std::vector<Block> blocks;
    };

    void loadExercises(const Json &json);
    void loadTemplates(const Json &json);
    void loadReliefs(const Json &json);
    void loadHealth(const Json &json);

    const Exercise *findExercise(qint64 id) const;
    const HealthProfile &profileFor(const std::string &userId) const;
    static Json cueList(const Exercise &exercise, bool withTimes);
    Json prescribedExercise(const Exercise &exercise) const;
    Json exerciseData(const Exercise &exercise) const;
    Json workoutBlock(const Block &block) const;
    Json workout(Json templateBody);
    std::string equipmentLabel(qint64 id) const;

    qint64 m_partnerId = 0;
    qint64 m_nextWorkoutId = 1;
    qint64 m_nextValueId = 1;
    qint64 m_nextVoqaUserId = 1;

    Json m_assessments;
    Json m_dimensions;
    Json m_equipment;
    Json m_attributes;
    std::vector<Json> m_values;
    std::map<std::string, qint64> m_voqaUserIds;
    std::vector<Exercise> m_exercises;
    std::vector<Segment> m_segments;
    std::vector<Template> m_templates;
    std::map<qint64, Relief> m_reliefs;
    HealthProfile m_defaultHealth;
    std::map<std::string, HealthProfile> m_health;
};

} // namespace voqa::sandbox
