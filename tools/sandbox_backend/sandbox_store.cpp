/*
 * Loads the sandbox's fixture files once, checks them for consistency, and answers each REST
 * endpoint as a Reply that holds a status and a JSON body. The constructor reads the files in a
 * fixed order because later checks rely on earlier data: equipment comes before exercises,
 * exercises before body segments, templates and reliefs, and assessments before stored values and
 * relief pages. Any problem throws FixtureError, naming the file and the entry. Read endpoints
 * serve fixture JSON either as loaded or reshaped into wire field names. Submitted assessment
 * values and generated workouts change the store's state: the stored values, the voqa user id map,
 * and the counters for the next value, user and workout ids. Workouts come either from a template
 * or from attributes that pick exercises by role, area, modality and available equipment; both
 * paths go through workoutBlock and workout.
 */
#include "sandbox_store.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <regex>
#include <set>

namespace voqa::sandbox {

namespace {

// Reads one fixture file from dir and parses it whole. An unreadable file or malformed JSON
// becomes a FixtureError that starts with the file name, so the failing fixture is named.
Json readFixture(const QString &dir, const std::string &name) {
    QFile file(dir + QLatin1Char('/') + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        throw FixtureError(name + ": cannot be read from " + dir.toStdString());
    try {
        return Json::parse(file.readAll().toStdString());
    } catch (const Json::exception &e) {
        throw FixtureError(name + ": " + e.what());
    }
}

// Fixture readers: each names the place of a bad value so a broken fixture is easy to find.
const Json &member(const Json &object, const char *key, const std::string &where) {
    // Checks only that the value is an object and holds the key. The typed readers below call this
    // first and then check the value's type. `where` is a location such as
    // "exercises.json[3].cues[1]", built by at() and the loaders.
    if (!object.is_object())
        throw FixtureError(where + ": expected an object");
    const auto it = object.find(key);
    if (it == object.end())
        throw FixtureError(where + ": \"" + key + "\" is missing");
    return *it;
}

// Accepts only JSON integers, so a number written with a fraction, such as 30.0, is refused rather
// than truncated.
qint64 integerAt(const Json &object, const char *key, const std::string &where) {
    const Json &value = member(object, key, where);
    if (!value.is_number_integer())
        throw FixtureError(where + ": \"" + key + "\" must be an integer");
    return value.get<qint64>();
}

std::string textAt(const Json &object, const char *key, const std::string &where) {
    const Json &value = member(object, key, where);
    if (!value.is_string())
        throw FixtureError(where + ": \"" + key + "\" must be a text");
    return value.get<std::string>();
}

// Only JSON true or false pass; 0, 1 and "true" are refused.
bool flagAt(const Json &object, const char *key, const std::string &where) {
    const Json &value = member(object, key, where);
    if (!value.is_boolean())
        throw FixtureError(where + ": \"" + key + "\" must be true or false");
    return value.get<bool>();
}

const Json &arrayAt(const Json &object, const char *key, const std::string &where) {
    const Json &value = member(object, key, where);
    if (!value.is_array())
        throw FixtureError(where + ": \"" + key + "\" must be a list");
    return value;
}

// Used for fixture files whose top level must itself be a list. It returns the same value so the
// loaders can call it in their loop condition.
const Json &arrayFile(const Json &json, const std::string &where) {
    if (!json.is_array())
        throw FixtureError(where + ": expected a list");
    return json;
}

// Every element is checked, so one text in a list of ids fails the whole file. An empty list
// passes and yields an empty vector.
std::vector<qint64> integersAt(const Json &object, const char *key, const std::string &where) {
    std::vector<qint64> out;
    for (const Json &v : arrayAt(object, key, where)) {
        if (!v.is_number_integer())
            throw FixtureError(where + ": \"" + key + "\" must hold integers");
        out.push_back(v.get<qint64>());
    }
    return out;
}

std::vector<std::string> textsAt(const Json &object, const char *key, const std::string &where) {
    std::vector<std::string> out;
    for (const Json &v : arrayAt(object, key, where)) {
        if (!v.is_string())
            throw FixtureError(where + ": \"" + key + "\" must hold texts");
        out.push_back(v.get<std::string>());
    }
    return out;
}

// Builds the location of a list entry; for example, at("exercises.json", 3) gives
// "exercises.json[3]".
std::string at(const std::string &file, std::size_t index) {
    return file + "[" + std::to_string(index) + "]";
}

bool contains(const std::vector<std::string> &list, const std::string &value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Ids in URLs and answer maps: decimal digits only.
std::optional<qint64> parseId(const std::string &text) {
    // The 18-digit cap keeps std::stoll from overflowing: any 18-digit number is below the qint64
    // maximum of about 9.2e18, while 19 digits could exceed it. Signs, spaces and empty text give
    // no id, so "-1" and " 5" are rejected. Leading zeros are accepted, so "007" gives 7.
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

// Current UTC time as ISO 8601 text with milliseconds, used for the created_at and updated_at of
// generated workouts.
std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

std::string lower(std::string text) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

// Wraps a successful answer as {"success": true, "result": ...} with status 200. Every endpoint
// method returns through this or through refused().
Reply Reply::ok(Json result) {
    Json body = Json::object();
    body["success"] = true;
    body["result"] = std::move(result);
    return {200, std::move(body)};
}

// A failure carries no "result", only "success": false and an "error_message"; the caller chooses
// the status.
Reply Reply::refused(int status, const std::string &message) {
    Json body = Json::object();
    body["success"] = false;
    body["error_message"] = message;
    return {status, std::move(body)};
}

// The fixture's partner_id is stamped on every stored value and workout, and first_workout_id is
// the id the first generated workout receives.
SandboxStore::SandboxStore(const QString &dir) {
    const Json backend = readFixture(dir, "backend.json");
    m_partnerId = integerAt(backend, "partner_id", "backend.json");
    m_nextWorkoutId = integerAt(backend, "first_workout_id", "backend.json");

    // Equipment is loaded and checked before exercises because loadExercises collects its ids to
    // validate each exercise's equipment_ids.
    m_equipment = readFixture(dir, "equipment.json");
    for (std::size_t i = 0; i < arrayFile(m_equipment, "equipment.json").size(); ++i) {
        integerAt(m_equipment[i], "id", at("equipment.json", i));
        textAt(m_equipment[i], "label", at("equipment.json", i));
    }

    // The three attribute lists are checked only for shape. The JSON is kept whole and served
    // unchanged by templateAttributes(), and generateFromAttributes takes the first Duration as
    // its default.
    m_attributes = readFixture(dir, "template_attributes.json");
    textsAt(m_attributes, "Modality", "template_attributes.json");
    integersAt(m_attributes, "Duration", "template_attributes.json");
    textsAt(m_attributes, "Area_of_body", "template_attributes.json");

    // assessmentIds collects every assessment id and rejects repeats; the checks on stored values
    // and relief pages further down use it.
    m_assessments = readFixture(dir, "assessments.json");
    std::set<qint64> assessmentIds;
    for (std::size_t i = 0; i < arrayFile(m_assessments, "assessments.json").size(); ++i) {
        const std::string where = at("assessments.json", i);
        if (!assessmentIds.insert(integerAt(m_assessments[i], "id", where)).second)
            throw FixtureError(where + ": the id is used twice");
        flagAt(m_assessments[i], "is_bilateral", where);
        textAt(m_assessments[i], "assessment_type", where);
    }

    // Only the presence of the two lists is checked; their content is served unchanged.
    m_dimensions = readFixture(dir, "assessments_dimensions.json");
    arrayAt(m_dimensions, "assessment_series", "assessments_dimensions.json");
    arrayAt(m_dimensions, "assessment_categories", "assessments_dimensions.json");

    // The next value id and the next voqa user id continue after the largest in the fixture. For
    // example, value ids 1, 2 and 9 make the first submitted value id 10; with no values, both
    // counters start at 1.
    const Json values = readFixture(dir, "assessment_values.json");
    qint64 maxValueId = 0;
    qint64 maxVoqaUserId = 0;
    for (std::size_t i = 0; i < arrayFile(values, "assessment_values.json").size(); ++i) {
        const std::string where = at("assessment_values.json", i);
        const Json &value = values[i];
        maxValueId = std::max(maxValueId, integerAt(value, "id", where));
        const qint64 voqaUserId = integerAt(value, "voqa_user_id", where);
        maxVoqaUserId = std::max(maxVoqaUserId, voqaUserId);
        // emplace keeps the first voqa user id seen for a user_id, so later fixture rows for the
        // same user do not change the mapping that new submissions use.
        m_voqaUserIds.emplace(textAt(value, "user_id", where), voqaUserId);
        if (!assessmentIds.count(integerAt(value, "assessment_id", where)))
            throw FixtureError(where + ": no assessment has that \"assessment_id\"");
        m_values.push_back(value);
    }
    m_nextValueId = maxValueId + 1;
    m_nextVoqaUserId = maxVoqaUserId + 1;

    // Exercises must be loaded before segments, templates and reliefs, because their checks look
    // exercises up with findExercise.
    loadExercises(readFixture(dir, "exercises.json"));

    const Json segments = readFixture(dir, "body_segments.json");
    for (std::size_t i = 0; i < arrayFile(segments, "body_segments.json").size(); ++i) {
        const std::string where = at("body_segments.json", i);
        Segment segment{integerAt(segments[i], "id", where), textAt(segments[i], "label", where),
                        integersAt(segments[i], "exercise_ids", where)};
        // After this check, later code dereferences findExercise results for segment exercise ids
        // without a null test.
        for (qint64 id : segment.exerciseIds)
            if (!findExercise(id))
                throw FixtureError(where + ": no exercise " + std::to_string(id));
        m_segments.push_back(std::move(segment));
    }

    loadTemplates(readFixture(dir, "workout_templates.json"));
    loadHealth(readFixture(dir, "health.json"));
    loadReliefs(readFixture(dir, "reliefs.json"));

    // Relief pages name assessments and exercises; a dangling one would only show up mid-flow.
    for (const auto &[reliefId, relief] : m_reliefs)
        for (const auto &[nodeId, node] : relief.nodes) {
            // These fields exist with these types because loadReliefs builds each page itself with
            // only "type" and "id". Infographic pages are not matched against anything.
            const std::string type = node.page["type"].get<std::string>();
            const qint64 pageId = node.page["id"].get<qint64>();
            const std::string where =
                "reliefs.json: relief " + std::to_string(reliefId) + " node " + std::to_string(nodeId);
            if (type == "Assessment" && !assessmentIds.count(pageId))
                throw FixtureError(where + ": no assessment " + std::to_string(pageId));
            if (type == "Prescription" && !findExercise(pageId))
                throw FixtureError(where + ": no exercise " + std::to_string(pageId));
        }
}

// Each exercise keeps its whole raw JSON for the response builders, plus parsed copies of the
// lists that filtering needs: equipment ids, areas, modalities and roles.
void SandboxStore::loadExercises(const Json &json) {
    // m_equipment was validated in the constructor, so each item has an integer id here.
    std::set<qint64> equipmentIds;
    for (const Json &item : m_equipment)
        equipmentIds.insert(item["id"].get<qint64>());
    for (std::size_t i = 0; i < arrayFile(json, "exercises.json").size(); ++i) {
        const std::string where = at("exercises.json", i);
        const Json &raw = json[i];
        Exercise exercise;
        exercise.id = integerAt(raw, "id", where);
        // findExercise scans only the exercises loaded so far, so a repeated id is caught against
        // the earlier entries.
        if (findExercise(exercise.id))
            throw FixtureError(where + ": the id is used twice");
        // These fields are only checked, not copied. The response builders later read them
        // straight from raw as texts.
        for (const char *key : {"name", "exercise_type", "video", "image", "audio_name", "audio_cue"})
            textAt(raw, key, where);
        flagAt(raw, "is_bilateral", where);
        integerAt(raw, "recommended_duration", where);
        textsAt(raw, "tags", where);
        exercise.equipment = integersAt(raw, "equipment_ids", where);
        for (qint64 id : exercise.equipment)
            if (!equipmentIds.count(id))
                throw FixtureError(where + ": no equipment " + std::to_string(id));
        exercise.areas = textsAt(raw, "areas_of_body", where);
        exercise.modalities = textsAt(raw, "modalities", where);
        exercise.roles = textsAt(raw, "roles", where);
        // Cue times are required even though only workout exercises serve them; prescriptions drop
        // them in cueList.
        const Json &cues = arrayAt(raw, "cues", where);
        for (std::size_t c = 0; c < cues.size(); ++c) {
            const std::string cueWhere = where + ".cues[" + std::to_string(c) + "]";
            integerAt(cues[c], "id", cueWhere);
            for (const char *key : {"label", "created_at", "updated_at"})
                textAt(cues[c], key, cueWhere);
        }
        exercise.raw = raw;
        m_exercises.push_back(std::move(exercise));
    }
}

// Splits each template into blocks of slots, used to build workouts, and a listing object holding
// the fields that templateList serves.
void SandboxStore::loadTemplates(const Json &json) {
    for (std::size_t i = 0; i < arrayFile(json, "workout_templates.json").size(); ++i) {
        const std::string where = at("workout_templates.json", i);
        const Json &raw = json[i];
        Template entry;
        // num_exercises counts slots across all blocks and ignores repetitions. For example,
        // blocks of 2 and 3 slots give 5, even if a block repeats 3 times.
        qint64 slotCount = 0;
        const Json &blocks = arrayAt(raw, "blocks", where);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const std::string blockWhere = where + ".blocks[" + std::to_string(b) + "]";
            Block block{textAt(blocks[b], "block_name", blockWhere),
                        textAt(blocks[b], "block_description", blockWhere),
                        integerAt(blocks[b], "number_of_repetitions", blockWhere),
                        {}};
            const Json &moves = arrayAt(blocks[b], "exercises", blockWhere);
            for (std::size_t s = 0; s < moves.size(); ++s) {
                const std::string slotWhere = blockWhere + ".exercises[" + std::to_string(s) + "]";
                Slot slot{integerAt(moves[s], "exercise_id", slotWhere), Json::object()};
                if (!findExercise(slot.exerciseId))
                    throw FixtureError(slotWhere + ": no exercise " + std::to_string(slot.exerciseId));
                // The settings are stored under this fixed set of keys so that workoutBlock can
                // copy them out by the same keys.
                for (const char *key : {"reps", "rest", "sets", "duration"})
                    slot.settings[key] = integerAt(moves[s], key, slotWhere);
                for (const char *key : {"is_amrap", "is_timed"})
                    slot.settings[key] = flagAt(moves[s], key, slotWhere);
                block.moves.push_back(std::move(slot));
            }
            slotCount += qint64(block.moves.size());
            entry.blocks.push_back(std::move(block));
        }
        Json listing = Json::object();
        // The listing holds only these keys; any other template fields in the fixture are not
        // served.
        listing["id"] = integerAt(raw, "id", where);
        listing["name"] = textAt(raw, "name", where);
        listing["num_exercises"] = slotCount;
        listing["link_to_image"] = textAt(raw, "link_to_image", where);
        listing["modality"] = textAt(raw, "modality", where);
        listing["duration"] = integerAt(raw, "duration", where);
        listing["area_of_body"] = textAt(raw, "area_of_body", where);
        listing["equipment_needed"] = integersAt(raw, "equipment_needed", where);
        listing["tags"] = textsAt(raw, "tags", where);
        listing["description"] = textAt(raw, "description", where);
        entry.listing = std::move(listing);
        m_templates.push_back(std::move(entry));
    }
}

// A profile holds a score, which may be null, and a map from segment id to status text. Users
// without an entry get the default profile through profileFor.
void SandboxStore::loadHealth(const Json &json) {
    const auto profile = [](const Json &raw, const std::string &where) {
        HealthProfile p;
        p.score = member(raw, "movement_health_score", where);
        // member() already requires the key, so a missing score fails while an explicit null is
        // allowed.
        if (!p.score.is_null() && !p.score.is_number_integer())
            throw FixtureError(where + ": \"movement_health_score\" must be an integer or null");
        const Json &statuses = member(raw, "statuses", where);
        if (!statuses.is_object())
            throw FixtureError(where + ": \"statuses\" must map segment ids to texts");
        for (const auto &[key, value] : statuses.items()) {
            // JSON object keys are text, so segment ids arrive as decimal strings such as "12" and
            // go through parseId.
            const auto id = parseId(key);
            if (!id || !value.is_string())
                throw FixtureError(where + ": \"statuses\" must map segment ids to texts");
            p.statuses[*id] = value.get<std::string>();
        }
        return p;
    };
    m_defaultHealth = profile(member(json, "default", "health.json"), "health.json default");
    const Json &users = member(json, "users", "health.json");
    if (!users.is_object())
        throw FixtureError("health.json: \"users\" must be an object");
    for (const auto &[userId, raw] : users.items())
        m_health[userId] = profile(raw, "health.json users." + userId);
}

// Each relief is a graph of nodes keyed by id. Every node shows one page and lists outgoing edges
// that are tried in order; the last edge has no condition, and a null "to" ends the flow.
void SandboxStore::loadReliefs(const Json &json) {
    for (std::size_t i = 0; i < arrayFile(json, "reliefs.json").size(); ++i) {
        const std::string where = at("reliefs.json", i);
        const qint64 id = integerAt(json[i], "id", where);
        Relief relief;
        relief.startNode = integerAt(json[i], "start_node", where);
        const Json &nodes = arrayAt(json[i], "nodes", where);
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const std::string nodeWhere = where + ".nodes[" + std::to_string(n) + "]";
            ReliefNode node;
            node.id = integerAt(nodes[n], "id", nodeWhere);
            // Id 0 is reserved for the client's first request, which reliefNextPage answers with
            // the start node.
            if (node.id == 0)
                throw FixtureError(nodeWhere + ": node 0 is the start request, not a node");
            const Json &page = member(nodes[n], "page", nodeWhere);
            const std::string type = textAt(page, "type", nodeWhere + ".page");
            if (type != "Assessment" && type != "Prescription" && type != "Infographic")
                throw FixtureError(nodeWhere + ": unknown page type " + type);
            // Only the page's type and id are kept, so any other fields of the fixture page are
            // never served.
            node.page = Json::object();
            node.page["type"] = type;
            node.page["id"] = integerAt(page, "id", nodeWhere + ".page");
            const Json &edges = arrayAt(nodes[n], "next", nodeWhere);
            for (std::size_t e = 0; e < edges.size(); ++e) {
                const std::string edgeWhere = nodeWhere + ".next[" + std::to_string(e) + "]";
                ReliefEdge edge;
                // An edge with "if_answer_in" is taken only when the assessment answer is one of
                // its texts. Branching needs an answer, so only Assessment nodes may carry such
                // edges.
                if (edges[e].contains("if_answer_in")) {
                    if (type != "Assessment")
                        throw FixtureError(edgeWhere + ": only assessment nodes branch on answers");
                    edge.answers = textsAt(edges[e], "if_answer_in", edgeWhere);
                }
                const Json &to = member(edges[e], "to", edgeWhere);
                // A null target is stored as an empty optional, which ends the flow;
                // reliefNextPage then returns null for both node_id and page.
                if (!to.is_null())
                    edge.to = integerAt(edges[e], "to", edgeWhere);
                node.edges.push_back(std::move(edge));
            }
            // Because the last edge always matches, the edge loop in reliefNextPage always
            // returns.
            if (node.edges.empty() || node.edges.back().answers)
                throw FixtureError(nodeWhere + ": the last entry of \"next\" must have no condition");
            if (!relief.nodes.emplace(node.id, std::move(node)).second)
                throw FixtureError(nodeWhere + ": the id is used twice");
        }
        // Targets are checked only after all of the relief's nodes are read, so an edge may point
        // forward to a node listed later.
        if (!relief.nodes.count(relief.startNode))
            throw FixtureError(where + ": no start node " + std::to_string(relief.startNode));
        for (const auto &[nodeId, node] : relief.nodes)
            for (const ReliefEdge &edge : node.edges)
                if (edge.to && !relief.nodes.count(*edge.to))
                    throw FixtureError(where + ": node " + std::to_string(nodeId) + " leads to no node " +
                                       std::to_string(*edge.to));
        if (!m_reliefs.emplace(id, std::move(relief)).second)
            throw FixtureError(where + ": the id is used twice");
    }
}

// Linear scan that returns a pointer into m_exercises, or null for an unknown id.
const SandboxStore::Exercise *SandboxStore::findExercise(qint64 id) const {
    for (const Exercise &e : m_exercises)
        if (e.id == id)
            return &e;
    return nullptr;
}

// Users with no entry in health.json get the default profile, so unknown user ids still receive a
// score and statuses.
const SandboxStore::HealthProfile &SandboxStore::profileFor(const std::string &userId) const {
    const auto it = m_health.find(userId);
    return it == m_health.end() ? m_defaultHealth : it->second;
}

// Returns empty text when no equipment item has the id.
std::string SandboxStore::equipmentLabel(qint64 id) const {
    for (const Json &item : m_equipment)
        if (item["id"].get<qint64>() == id)
            return item["label"].get<std::string>();
    return {};
}

// --- assessments ---------------------------------------------------------------------------------

Reply SandboxStore::assessments() const {
    // The assessments fixture is served exactly as loaded.
    return Reply::ok(m_assessments);
}

// Answers 404 with an error message when no assessment has the id.
Reply SandboxStore::assessment(qint64 id) const {
    for (const Json &a : m_assessments)
        if (a["id"].get<qint64>() == id)
            return Reply::ok(a);
    return Reply::refused(404, "Assessment " + std::to_string(id) + " not found");
}

// Filters by exact user_id. An unknown user gets an empty list with success, not an error.
Reply SandboxStore::assessmentValues(const std::string &userId) const {
    Json result = Json::array();
    for (const Json &v : m_values)
        if (v["user_id"].get<std::string>() == userId)
            result.push_back(v);
    return Reply::ok(std::move(result));
}

// Expects a non-empty JSON list of {"user_id": text, "assessment_values": {"<assessment id>":
// answer}}. An answer is either a text or exactly {"left_value": text, "right_value": text}.
Reply SandboxStore::submitAssessmentValues(const QByteArray &body) {
    Json submissions;
    try {
        submissions = Json::parse(body.toStdString());
    } catch (const Json::exception &) {
        return Reply::refused(400, "The body is not JSON");
    }
    if (!submissions.is_array() || submissions.empty())
        return Reply::refused(400, "Expected a list of submissions");
    const auto knownAssessment = [this](qint64 id) {
        return std::any_of(m_assessments.begin(), m_assessments.end(),
                           [id](const Json &a) { return a["id"].get<qint64>() == id; });
    };
    // Everything is checked before anything is stored, so a bad entry stores nothing.
    struct Pending {
        std::string userId;
        qint64 assessmentId;
        Json value, left, right;
    };
    std::vector<Pending> pending;
    for (const Json &submission : submissions) {
        if (!submission.is_object() || !submission.contains("user_id") || !submission["user_id"].is_string())
            return Reply::refused(400, "Each submission needs a text \"user_id\"");
        if (!submission.contains("assessment_values") || !submission["assessment_values"].is_object())
            return Reply::refused(400, "Each submission needs an object \"assessment_values\"");
        const std::string userId = submission["user_id"].get<std::string>();
        for (const auto &[key, answer] : submission["assessment_values"].items()) {
            const auto id = parseId(key);
            if (!id || !knownAssessment(*id))
                return Reply::refused(400, "Unknown assessment \"" + key + "\"");
            if (answer.is_string()) {
                // A one-sided answer fills value and leaves left and right null; a two-sided
                // answer does the opposite. Each stored row therefore holds either value or the
                // pair.
                pending.push_back({userId, *id, answer, nullptr, nullptr});
            } else if (answer.is_object() && answer.size() == 2 && answer.contains("left_value") &&
                       answer.contains("right_value") && answer["left_value"].is_string() &&
                       answer["right_value"].is_string()) {
                pending.push_back({userId, *id, nullptr, answer["left_value"], answer["right_value"]});
            } else {
                return Reply::refused(400, "The answer to assessment " + key +
                                               " must be a text or an object of \"left_value\" and "
                                               "\"right_value\" texts");
            }
        }
    }
    // The reply lists the stored rows, including their new ids.
    Json stored = Json::array();
    for (const Pending &p : pending) {
        // A new answer replaces the user's earlier one for that assessment.
        std::erase_if(m_values, [&](const Json &v) {
            return v["user_id"].get<std::string>() == p.userId &&
                   v["assessment_id"].get<qint64>() == p.assessmentId;
        });
        // A user seen for the first time gets the next voqa user id. try_emplace leaves an
        // existing mapping alone, so the counter moves only for new users.
        auto [it, added] = m_voqaUserIds.try_emplace(p.userId, m_nextVoqaUserId);
        if (added)
            ++m_nextVoqaUserId;
        Json value = Json::object();
        // Value ids keep increasing and are never reused, even when an earlier row was just
        // erased.
        value["id"] = m_nextValueId++;
        value["user_id"] = p.userId;
        value["voqa_user_id"] = it->second;
        value["partner_id"] = m_partnerId;
        value["assessment_id"] = p.assessmentId;
        value["value"] = p.value;
        value["left_value"] = p.left;
        value["right_value"] = p.right;
        m_values.push_back(value);
        stored.push_back(std::move(value));
    }
    return Reply::ok(std::move(stored));
}

// The dimensions fixture is served as loaded.
Reply SandboxStore::assessmentsDimensions() const {
    return Reply::ok(m_dimensions);
}

// --- prescriptions and relief --------------------------------------------------------------------

// Prescriptions carry cues without times; workout exercises carry them with.
Json SandboxStore::cueList(const Exercise &exercise, bool withTimes) {
    // Reads cues from the exercise's raw fixture JSON and adds exercise_id to each. The cue fields
    // were validated in loadExercises.
    Json cues = Json::array();
    for (const Json &cue : exercise.raw["cues"]) {
        Json c = Json::object();
        c["id"] = cue["id"];
        c["exercise_id"] = exercise.id;
        c["label"] = cue["label"];
        if (withTimes) {
            c["created_at"] = cue["created_at"];
            c["updated_at"] = cue["updated_at"];
        }
        cues.push_back(std::move(c));
    }
    return cues;
}

// Builds the prescription shape used by partnerExercise and bodySegmentExercises. Fixture keys are
// renamed, so "video" becomes "exercise_video", and cues carry no times.
Json SandboxStore::prescribedExercise(const Exercise &exercise) const {
    const Json &raw = exercise.raw;
    Json out = Json::object();
    out["id"] = exercise.id;
    out["name"] = raw["name"];
    out["is_bilateral"] = raw["is_bilateral"];
    out["recommended_duration"] = raw["recommended_duration"];
    out["exercise_video"] = raw["video"];
    out["exercise_image"] = raw["image"];
    out["exercise_audio_cue"] = raw["audio_cue"];
    out["exercise_audio_name"] = raw["audio_name"];
    out["exercise_cues"] = cueList(exercise, false);
    return out;
}

Reply SandboxStore::partnerExercise(qint64 id) const {
    if (const Exercise *exercise = findExercise(id))
        return Reply::ok(prescribedExercise(*exercise));
    return Reply::refused(404, "Exercise " + std::to_string(id) + " not found");
}

// Lists every body segment in fixture order with the user's status and its exercises. A segment
// with no status in the user's profile is reported as "GREEN".
Reply SandboxStore::bodySegmentExercises(const std::string &userId, bool excludeAllEquipment) const {
    const HealthProfile &profile = profileFor(userId);
    Json result = Json::array();
    for (const Segment &segment : m_segments) {
        Json exercises = Json::array();
        for (qint64 id : segment.exerciseIds) {
            const Exercise *exercise = findExercise(id);
            // With the flag set, any exercise that needs at least one piece of equipment is
            // dropped, leaving only equipment-free ones. The segment still appears even if its
            // exercise list ends up empty.
            if (excludeAllEquipment && !exercise->equipment.empty())
                continue;
            exercises.push_back(prescribedExercise(*exercise));
        }
        const auto status = profile.statuses.find(segment.id);
        Json item = Json::object();
        item["body_segment_id"] = segment.id;
        item["status"] = status == profile.statuses.end() ? std::string("GREEN") : status->second;
        item["label"] = segment.label;
        item["prescribed_execises"] = std::move(exercises); // the wire spelling
        result.push_back(std::move(item));
    }
    return Reply::ok(std::move(result));
}

// Walks one step through a relief. The body names the node the client is on and the answers so
// far, and the reply gives the next node id and its page.
Reply SandboxStore::reliefNextPage(qint64 reliefId, const QByteArray &body) const {
    // The relief id is checked before the body, so an unknown relief answers 404 even when the
    // body is malformed.
    const auto relief = m_reliefs.find(reliefId);
    if (relief == m_reliefs.end())
        return Reply::refused(404, "Relief " + std::to_string(reliefId) + " not found");
    Json request;
    try {
        request = Json::parse(body.toStdString());
    } catch (const Json::exception &) {
        return Reply::refused(400, "The body is not JSON");
    }
    if (!request.is_object() || !request.contains("current_node") ||
        !request["current_node"].is_number_integer())
        return Reply::refused(400, "\"current_node\" must be an integer");
    if (!request.contains("assessment_values") || !request["assessment_values"].is_object())
        return Reply::refused(400, "\"assessment_values\" must be an object");
    // Every answer must be text, even for assessments the current node does not ask about.
    for (const auto &[key, value] : request["assessment_values"].items())
        if (!value.is_string())
            return Reply::refused(400, "The answer to assessment " + key + " must be a text");

    // A null node id means the flow has ended, and the reply then holds null for both node_id and
    // page. nodes.at cannot throw here because the start node and all edge targets were validated
    // on load.
    const auto pageOf = [&](std::optional<qint64> nodeId) {
        Json result = Json::object();
        result["node_id"] = nodeId ? Json(*nodeId) : Json(nullptr);
        result["page"] = nodeId ? relief->second.nodes.at(*nodeId).page : Json(nullptr);
        return Reply::ok(std::move(result));
    };
    const qint64 current = request["current_node"].get<qint64>();
    // Node 0 is the client's first request and always returns the start node; the answers are
    // ignored.
    if (current == 0)
        return pageOf(relief->second.startNode);
    const auto node = relief->second.nodes.find(current);
    if (node == relief->second.nodes.end())
        return Reply::refused(400, "Relief " + std::to_string(reliefId) + " has no node " +
                                       std::to_string(current));

    std::optional<std::string> answer;
    // Only an Assessment node reads an answer, keyed by its assessment id as decimal text. For
    // example, page id 7 needs "7" in assessment_values, and a missing answer is a 400.
    if (node->second.page["type"] == "Assessment") {
        const std::string key = std::to_string(node->second.page["id"].get<qint64>());
        const Json &answers = request["assessment_values"];
        if (!answers.contains(key))
            return Reply::refused(400, "No answer for assessment " + key);
        answer = answers[key].get<std::string>();
    }
    // Edges are tried in fixture order and the first match wins. For example, with edges
    // [{"if_answer_in": ["Yes"], "to": 4}, {"to": null}] and the answer "No", the first edge is
    // skipped and the second is taken, ending the flow. On other page types only unconditional
    // edges can match.
    for (const ReliefEdge &edge : node->second.edges)
        if (!edge.answers || (answer && contains(*edge.answers, *answer)))
            return pageOf(edge.to);
    return pageOf(std::nullopt); // unreachable: the last edge has no condition
}

// --- workouts ------------------------------------------------------------------------------------

Reply SandboxStore::equipment() const {
    // The equipment fixture is served unchanged.
    return Reply::ok(m_equipment);
}

Reply SandboxStore::templateAttributes() const {
    return Reply::ok(m_attributes);
}

Reply SandboxStore::templateList(const std::optional<std::string> &tags) const {
    // "tags" may list several, comma-separated; a template is listed when it has any of them.
    std::vector<std::string> wanted;
    // Appending "," flushes the last item, and empty items are skipped, so "core,,legs" gives core
    // and legs. Items are not trimmed: "core, legs" looks for " legs" with its space.
    if (tags) {
        std::string item;
        for (char c : *tags + ",") {
            if (c != ',') {
                item += c;
                continue;
            }
            if (!item.empty())
                wanted.push_back(item);
            item.clear();
        }
    }
    Json result = Json::array();
    for (const Template &t : m_templates) {
        const auto templateTags = t.listing["tags"].get<std::vector<std::string>>();
        // With no tags, or only commas, every template is listed. Matching is exact and
        // case-sensitive.
        const bool listed = wanted.empty() ||
                            std::any_of(wanted.begin(), wanted.end(),
                                        [&](const std::string &tag) { return contains(templateTags, tag); });
        if (listed)
            result.push_back(t.listing);
    }
    return Reply::ok(std::move(result));
}

// Builds the workout exercise shape. Fixture keys get "_url" names, equipment ids are paired with
// their labels, and cues keep their times.
Json SandboxStore::exerciseData(const Exercise &exercise) const {
    const Json &raw = exercise.raw;
    Json out = Json::object();
    out["id"] = exercise.id;
    out["name"] = raw["name"];
    out["is_bilateral"] = raw["is_bilateral"];
    out["tags"] = raw["tags"];
    out["recommended_duration"] = raw["recommended_duration"];
    out["exercise_video_url"] = raw["video"];
    out["exercise_image_url"] = raw["image"];
    Json equipment = Json::array();
    for (qint64 id : exercise.equipment) {
        Json item = Json::object();
        item["id"] = id;
        item["label"] = equipmentLabel(id);
        equipment.push_back(std::move(item));
    }
    out["exercise_equipment"] = std::move(equipment);
    out["exercise_cues"] = cueList(exercise, true);
    out["exercise_audio_cue_url"] = raw["audio_cue"];
    out["exercise_audio_name_url"] = raw["audio_name"];
    return out;
}

// Each slot repeats the block name and copies the settings stored by loadTemplates or
// generateFromAttributes. findExercise is not null-checked here because both only create slots for
// existing exercises.
Json SandboxStore::workoutBlock(const Block &block) const {
    Json moves = Json::array();
    for (const Slot &slot : block.moves) {
        const Exercise *exercise = findExercise(slot.exerciseId);
        Json s = Json::object();
        for (const char *key : {"reps", "rest", "sets", "duration", "is_amrap", "is_timed"})
            s[key] = slot.settings[key];
        s["exercise_id"] = slot.exerciseId;
        s["exercise_type"] = exercise->raw["exercise_type"];
        s["exercise_data"] = exerciseData(*exercise);
        s["block_name"] = block.name;
        moves.push_back(std::move(s));
    }
    Json out = Json::object();
    out["exercises"] = std::move(moves);
    out["block_name"] = block.name;
    out["number_of_repetitions"] = block.repetitions;
    out["block_description"] = block.description;
    return out;
}

// Every call takes a new workout id, so each generated workout, whether from a template or from
// attributes, gets a distinct id. created_at and updated_at hold the same moment.
Json SandboxStore::workout(Json templateBody) {
    const std::string now = nowText();
    Json out = Json::object();
    out["id"] = m_nextWorkoutId++;
    out["workout_template_body"] = std::move(templateBody);
    out["partner_id"] = m_partnerId;
    out["created_at"] = now;
    out["updated_at"] = now;
    return out;
}

// The second parameter is unused. Each call builds a fresh workout from the template's blocks,
// with equipment labels in the template's equipment_needed order.
Reply SandboxStore::generateFromTemplate(qint64 templateId, const std::string &) {
    for (const Template &t : m_templates) {
        if (t.listing["id"].get<qint64>() != templateId)
            continue;
        Json blocks = Json::array();
        for (const Block &block : t.blocks)
            blocks.push_back(workoutBlock(block));
        Json labels = Json::array();
        for (const Json &id : t.listing["equipment_needed"])
            labels.push_back(equipmentLabel(id.get<qint64>()));
        Json body = Json::object();
        body["workout_name"] = t.listing["name"];
        body["workout_blocks"] = std::move(blocks);
        body["workout_duration"] = t.listing["duration"];
        body["workout_modality"] = t.listing["modality"];
        body["workout_description"] = t.listing["description"];
        body["workout_area_of_body"] = t.listing["area_of_body"];
        body["required_equipment_labels"] = std::move(labels);
        return Reply::ok(workout(std::move(body)));
    }
    return Reply::refused(404, "Workout template " + std::to_string(templateId) + " not found");
}

Reply SandboxStore::generateFromAttributes(const std::vector<std::pair<std::string, std::string>> &query) {
    std::optional<std::string> durationText, area, modality;
    std::set<qint64> available;
    // Matches keys such as "available_equipment[3]" and takes 3 as an equipment id; the value of
    // that query item is ignored. The 18-digit cap keeps stoll within qint64.
    static const std::regex equipmentKey(R"(available_equipment\[(\d{1,18})\])");
    // Only the first occurrence of duration, area_of_body and modality counts; unrecognised keys
    // are ignored.
    for (const auto &[key, value] : query) {
        std::smatch match;
        if (key == "duration" && !durationText)
            durationText = value;
        else if (key == "area_of_body" && !area)
            area = value;
        else if (key == "modality" && !modality)
            modality = value;
        else if (std::regex_match(key, match, equipmentKey))
            available.insert(std::stoll(match[1].str()));
    }
    // With no duration given, the first Duration from template_attributes.json is used, or 15 when
    // that list is empty. This default skips the range check below.
    qint64 minutes = m_attributes["Duration"].empty() ? 15 : m_attributes["Duration"][0].get<qint64>();
    if (durationText) {
        const auto parsed = parseId(*durationText);
        // parseId rejects signs and non-digits, so "20" passes while "-5", "20.5" and "0" fail, as
        // does anything above 180.
        if (!parsed || *parsed == 0 || *parsed > 180)
            return Reply::refused(400, "\"duration\" must be a number of minutes");
        minutes = *parsed;
    }
    // "Full Body" serves both as the default area and as the value under which fitsArea accepts
    // every exercise.
    const std::string areaName = area.value_or("Full Body");
    // A template made for exactly these answers, whose equipment is at hand, is served as it stands.
    if (durationText && area && modality)
        for (const Template &t : m_templates) {
            // This needs all three answers to be given. Duration is compared with the parsed
            // minutes, and a template that needs no equipment always passes the equipment check.
            // The first fitting template in fixture order wins.
            const auto needed = t.listing["equipment_needed"].get<std::vector<qint64>>();
            if (t.listing["duration"] == minutes && t.listing["area_of_body"] == *area &&
                t.listing["modality"] == *modality &&
                std::all_of(needed.begin(), needed.end(), [&](qint64 id) { return available.count(id) > 0; }))
                return generateFromTemplate(t.listing["id"].get<qint64>(), {});
        }

    // An exercise is usable when each of its equipment ids was sent; exercises with no equipment
    // are always usable.
    const auto usable = [&](const Exercise &e) {
        return std::all_of(e.equipment.begin(), e.equipment.end(),
                           [&](qint64 id) { return available.count(id) > 0; });
    };
    const auto fitsArea = [&](const Exercise &e) {
        return areaName == "Full Body" || contains(e.areas, areaName);
    };
    const auto fitsModality = [&](const Exercise &e) {
        return !modality || contains(e.modalities, *modality);
    };

    // Each usable exercise goes to at most one list. It goes to main when it fits the area and
    // modality and has the main role; otherwise it goes to warm-up or cool-down by role alone. The
    // lists follow fixture order, which decides which exercises are taken.
    std::vector<const Exercise *> main, warmUp, coolDown;
    for (const Exercise &e : m_exercises) {
        if (!usable(e))
            continue;
        if (fitsArea(e) && fitsModality(e) && contains(e.roles, "main"))
            main.push_back(&e);
        else if (contains(e.roles, "warm_up"))
            warmUp.push_back(&e);
        else if (contains(e.roles, "cool_down"))
            coolDown.push_back(&e);
    }
    // Without a main exercise there is no workout. The reply has success false but status 200, so
    // a client must read "success" rather than the status.
    if (main.empty())
        return Reply::refused(200, "No exercises match the selected attributes");

    // Longer sessions get more moves per round and more rounds.
    const std::size_t perRound = std::min<std::size_t>(main.size(), minutes <= 15 ? 3 : 4);
    const qint64 rounds = std::max<qint64>(1, minutes / 10);
    // Every generated slot is timed, with one set and no reps. The callers below pass duration and
    // rest as 30 and 10 for warm-up, 40 and 20 for main, and 40 and 0 for cool-down.
    const auto slot = [](const Exercise *e, qint64 duration, qint64 rest) {
        Json settings = Json::object();
        settings["duration"] = duration;
        settings["rest"] = rest;
        settings["reps"] = 0;
        settings["sets"] = 1;
        settings["is_amrap"] = false;
        settings["is_timed"] = true;
        return Slot{e->id, std::move(settings)};
    };
    std::vector<Block> blocks;
    // Warm-up and cool-down blocks appear only when such exercises exist. Each takes at most the
    // first two and runs one repetition.
    if (!warmUp.empty()) {
        Block block{"Warm Up", "Get your body ready to move.", 1, {}};
        for (std::size_t i = 0; i < std::min<std::size_t>(2, warmUp.size()); ++i)
            block.moves.push_back(slot(warmUp[i], 30, 10));
        blocks.push_back(std::move(block));
    }
    Block mainBlock{"Main Set",
                    "Repeat the round " + std::to_string(rounds) + (rounds == 1 ? " time." : " times."),
                    rounds,
                    {}};
    for (std::size_t i = 0; i < perRound; ++i)
        mainBlock.moves.push_back(slot(main[i], 40, 20));
    blocks.push_back(std::move(mainBlock));
    if (!coolDown.empty()) {
        Block block{"Cool Down", "Slow down and breathe.", 1, {}};
        for (std::size_t i = 0; i < std::min<std::size_t>(2, coolDown.size()); ++i)
            block.moves.push_back(slot(coolDown[i], 40, 0));
        blocks.push_back(std::move(block));
    }

    // The required equipment lists only the items the chosen exercises use, in equipment.json
    // order, not everything the client sent.
    std::set<qint64> used;
    Json jsonBlocks = Json::array();
    for (const Block &block : blocks) {
        for (const Slot &s : block.moves)
            for (qint64 id : findExercise(s.exerciseId)->equipment)
                used.insert(id);
        jsonBlocks.push_back(workoutBlock(block));
    }
    Json labels = Json::array();
    for (const Json &item : m_equipment)
        if (used.count(item["id"].get<qint64>()))
            labels.push_back(item["label"]);

    // With no modality, the name ends in "Workout" and the modality field is "Mixed". For example,
    // 20 minutes with no area or modality gives "20 Min Full Body Workout" and a description
    // starting "A 20-minute mixed session for your full body".
    const std::string focus = modality.value_or("Mixed");
    Json body = Json::object();
    body["workout_name"] =
        std::to_string(minutes) + " Min " + areaName + " " + (modality ? *modality : "Workout");
    body["workout_blocks"] = std::move(jsonBlocks);
    body["workout_duration"] = minutes;
    body["workout_modality"] = focus;
    body["workout_description"] = "A " + std::to_string(minutes) + "-minute " + lower(focus) +
                                  " session for your " + lower(areaName) +
                                  ", built from the equipment you have.";
    body["workout_area_of_body"] = areaName;
    body["required_equipment_labels"] = std::move(labels);
    return Reply::ok(workout(std::move(body)));
}

// --- health score --------------------------------------------------------------------------------

Reply SandboxStore::healthScore(const std::string &userId) const {
    // The score is null when the fixture profile holds null.
    Json result = Json::object();
    result["movement_health_score"] = profileFor(userId).score;
    return Reply::ok(std::move(result));
}

// Unlike bodySegmentExercises, this leaves out segments without a status in the profile, so a
// profile with no statuses yields an empty list. Status keys that match no segment never appear.
Reply SandboxStore::bodyFlags(const std::string &userId) const {
    const HealthProfile &profile = profileFor(userId);
    Json result = Json::array();
    for (const Segment &segment : m_segments) {
        const auto status = profile.statuses.find(segment.id);
        if (status == profile.statuses.end())
            continue;
        Json flag = Json::object();
        flag["body_segment_id"] = segment.id;
        flag["status"] = status->second;
        flag["label"] = segment.label;
        result.push_back(std::move(flag));
    }
    return Reply::ok(std::move(result));
}

} // namespace voqa::sandbox
