#include "sandbox_backend/sandbox_backend.h"
#include "sandbox_backend/sandbox_store.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>

using voqa::sandbox::FixtureError;
using voqa::sandbox::SandboxBackend;
using Json = nlohmann::ordered_json;

namespace {

// Bounded wait for one reply.
bool waitFor(QNetworkReply *reply) {
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return reply->isFinished();
}

struct HttpResult {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    QByteArray header(const QByteArray &name) const {
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    Json json() const { return Json::parse(body.toStdString()); }
};

using Headers = QList<QPair<QByteArray, QByteArray>>;

const Headers kAuth = {{"Authorization", "Apikey sandbox-key"}};

class SandboxBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<SandboxBackend>();
        ASSERT_NE(backend->listen(0), 0);
    }

    HttpResult send(const QByteArray &method, const QString &pathAndQuery, const Headers &headers = kAuth,
                    const QByteArray &body = {}) {
        QNetworkRequest request(QUrl(backend->baseUrlText() + pathAndQuery));
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        if (!body.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // HEAD goes through head(): as a custom verb the reply would wait for a body.
        std::unique_ptr<QNetworkReply> reply(method == "HEAD" ? nam.head(request)
                                                              : nam.sendCustomRequest(request, method, body));
        EXPECT_TRUE(waitFor(reply.get())) << method.constData() << " " << pathAndQuery.toStdString();
        HttpResult result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.headers = reply->rawHeaderPairs();
        return result;
    }
    HttpResult get(const QString &pathAndQuery) { return send("GET", pathAndQuery); }
    HttpResult post(const QString &path, const Json &body) {
        return send("POST", path, kAuth, QByteArray::fromStdString(body.dump()));
    }

    // The "result" of a successful envelope.
    Json result(const HttpResult &r) {
        EXPECT_EQ(r.status, 200) << r.body.toStdString();
        const Json json = r.json();
        EXPECT_EQ(json.value("success", false), true) << r.body.toStdString();
        return json.contains("result") ? json["result"] : Json();
    }

    std::unique_ptr<SandboxBackend> backend;
    QNetworkAccessManager nam;
};

struct Endpoint {
    const char *method;
    const char *path;
    const char *body;
    bool resultIsList;
};

// Every endpoint the module calls, with a request each accepts.
const Endpoint kEndpoints[] = {
    {"GET", "/api/v1/assessments", nullptr, true},
    {"GET", "/api/v1/assessments/104", nullptr, false},
    {"GET", "/api/v1/assessment_values?user_id=demo-user", nullptr, true},
    {"POST", "/api/v1/assessment_values", R"([{"user_id":"u","assessment_values":{"107":"full"}}])", true},
    {"GET", "/api/v1/assessments_dimensions", nullptr, false},
    {"GET", "/api/v1/partner_exercises/301", nullptr, false},
    {"GET", "/api/v1/body_segments/body_segment_exercises?user_id=demo-user&exclude_all_equipment=true",
     nullptr, true},
    {"POST", "/api/v1/relief/1/next_page", R"({"current_node":0,"assessment_values":{}})", false},
    {"GET", "/api/v1/exercises/equipment", nullptr, true},
    {"GET", "/api/v1/workout_templates/attributes", nullptr, false},
    {"GET", "/api/v1/workout_templates/generate_workout_from_attributes?duration=15&user_id=u", nullptr,
     false},
    {"GET", "/api/v1/workout_templates/list", nullptr, true},
    {"GET", "/api/v1/workout_templates/42/generate_workout?user_id=u", nullptr, false},
    {"GET", "/api/v1/movement_health/score?user_id=demo-user", nullptr, false},
    {"GET", "/api/v1/body_segments/user_body_flags?user_id=demo-user", nullptr, true},
};

// Copies the built-in fixtures into `dir` as writable files.
bool copyFixtures(const QTemporaryDir &dir) {
    for (const QString &name : QDir(SandboxBackend::builtInFixturesDir()).entryList(QDir::Files)) {
        const QString target = dir.filePath(name);
        if (!QFile::copy(SandboxBackend::builtInFixturesDir() + "/" + name, target) ||
            !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    return true;
}

std::vector<std::string> orderedKeysOf(const Json &object) {
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

} // namespace

TEST_F(SandboxBackendTest, EveryEndpointAnswersTheSuccessEnvelopeWithTheKey) {
    for (const Endpoint &e : kEndpoints) {
        SCOPED_TRACE(std::string(e.method) + " " + e.path);
        const HttpResult r = send(e.method, e.path, kAuth, e.body ? QByteArray(e.body) : QByteArray());
        ASSERT_EQ(r.status, 200) << r.body.toStdString();
        EXPECT_TRUE(r.header("Content-Type").startsWith("application/json"));
        const Json json = r.json();
        ASSERT_TRUE(json.is_object());
        EXPECT_EQ(orderedKeysOf(json), (std::vector<std::string>{"success", "result"}));
        EXPECT_EQ(json["success"], true);
        EXPECT_EQ(json["result"].is_array(), e.resultIsList);
        EXPECT_EQ(json["result"].is_object(), !e.resultIsList);
    }
}

TEST_F(SandboxBackendTest, EveryEndpointRefusesAMissingOrWrongKey) {
    const std::pair<const char *, Headers> refusals[] = {
        {"no header", {}},
        {"wrong key", {{"Authorization", "Apikey other-key"}}},
        {"empty key", {{"Authorization", "Apikey "}}},
        {"bearer scheme", {{"Authorization", "Bearer sandbox-key"}}},
        {"key alone", {{"Authorization", "sandbox-key"}}},
        {"key with a suffix", {{"Authorization", "Apikey sandbox-key2"}}},
        {"another header", {{"X-Api-Key", "sandbox-key"}}},
    };
    for (const Endpoint &e : kEndpoints) {
        for (const auto &[label, headers] : refusals) {
            SCOPED_TRACE(std::string(e.method) + " " + e.path + " / " + label);
            const HttpResult r = send(e.method, e.path, headers, e.body ? QByteArray(e.body) : QByteArray());
            EXPECT_EQ(r.status, 401);
            const Json json = r.json();
            EXPECT_EQ(json["success"], false);
            EXPECT_TRUE(json["error_message"].is_string());
        }
    }
    // Nothing posted without the key was stored.
    EXPECT_TRUE(result(get("/api/v1/assessment_values?user_id=u")).empty());
}

TEST_F(SandboxBackendTest, HeaderNameIsCaseInsensitiveAndTheKeyCanBeChosen) {
    for (const QByteArray name : {"Authorization", "authorization", "AUTHORIZATION"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(send("GET", "/api/v1/exercises/equipment", {{name, "Apikey sandbox-key"}}).status, 200);
    }

    backend = std::make_unique<SandboxBackend>(QString(), QStringLiteral("k-123"));
    ASSERT_NE(backend->listen(0), 0);
    EXPECT_EQ(send("GET", "/api/v1/exercises/equipment").status, 401);
    EXPECT_EQ(send("GET", "/api/v1/exercises/equipment", {{"Authorization", "Apikey k-123"}}).status, 200);
}

TEST_F(SandboxBackendTest, UnknownPathsAndMethodsAreRefusedInTheEnvelope) {
    const std::tuple<const char *, const char *, int> cases[] = {
        {"GET", "/api/v1/nothing", 404},
        {"GET", "/api/v1/assessments/", 404},
        {"GET", "/api/v1/assessments/abc", 404},
        {"GET", "/api/v1/assessments/999", 404},
        {"GET", "/api/v1/partner_exercises/999", 404},
        {"GET", "/base/api/v1/assessments", 404},
        {"DELETE", "/api/v1/assessments", 405},
        {"POST", "/api/v1/assessments/104", 405},
        {"GET", "/api/v1/relief/1/next_page", 405},
        {"PUT", "/api/v1/assessment_values", 405},
    };
    for (const auto &[method, path, status] : cases) {
        SCOPED_TRACE(std::string(method) + " " + path);
        const HttpResult r = send(method, path);
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.json()["success"], false);
    }
}

TEST_F(SandboxBackendTest, UserEndpointsNeedAUserIdButAcceptAnEmptyOne) {
    for (const char *path : {"/api/v1/assessment_values", "/api/v1/body_segments/body_segment_exercises",
                             "/api/v1/workout_templates/42/generate_workout", "/api/v1/movement_health/score",
                             "/api/v1/body_segments/user_body_flags"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(get(path).status, 400);
        EXPECT_EQ(get(QString::fromLatin1(path) + "?user_id=").status, 200);
    }
}

TEST_F(SandboxBackendTest, AssessmentsCoverEveryAnswerTypeOneAndTwoSided) {
    const Json assessments = result(get("/api/v1/assessments"));
    std::set<std::pair<std::string, bool>> kinds;
    for (const Json &a : assessments)
        kinds.insert({a["assessment_type"].get<std::string>(), a["is_bilateral"].get<bool>()});
    for (const char *type : {"Drop-down", "Video-Slider", "Multiple Choice", "Discrete slider"})
        for (bool twoSided : {false, true})
            EXPECT_TRUE(kinds.count({type, twoSided})) << type << (twoSided ? " two-sided" : " one-sided");

    // Keys in the order the module's model writes them.
    const Json one = result(get("/api/v1/assessments/104"));
    EXPECT_EQ(orderedKeysOf(one),
              (std::vector<std::string>{
                  "id", "partner_id", "label", "assessment_thumbnail", "assessment_video", "assessment_type",
                  "assessment_series_id", "assessment_category_id", "cues", "description",
                  "available_assessment_values", "is_bilateral", "assessment_question",
                  "answering_directions", "sub_assessment_order", "primary_assessment_id"}));
    EXPECT_EQ(one["id"], 104);

    const Json dimensions = result(get("/api/v1/assessments_dimensions"));
    EXPECT_EQ(orderedKeysOf(dimensions),
              (std::vector<std::string>{"assessment_series", "assessment_categories"}));
    // Every series has members, so the list shows no empty series.
    for (const Json &series : dimensions["assessment_series"]) {
        const auto members = std::count_if(assessments.begin(), assessments.end(), [&](const Json &a) {
            return a["assessment_series_id"] == series["id"];
        });
        EXPECT_GE(members, 2) << series["name"];
    }
}

TEST_F(SandboxBackendTest, PostedValuesComeBackForThatUserOnly) {
    EXPECT_TRUE(result(get("/api/v1/assessment_values?user_id=ana%20maria")).empty());

    result(post("/api/v1/assessment_values",
                Json::parse(R"([{"user_id":"ana maria","assessment_values":{"107":"full",
                               "101":{"left_value":"partial","right_value":"limited"}}}])")));
    const Json values = result(send("GET", "/api/v1/assessment_values?user_id=ana+maria"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(orderedKeysOf(values[0]),
              (std::vector<std::string>{"id", "user_id", "voqa_user_id", "partner_id", "assessment_id",
                                        "value", "left_value", "right_value"}));
    EXPECT_EQ(values[0]["user_id"], "ana maria");
    EXPECT_EQ(values[0]["assessment_id"], 107);
    EXPECT_EQ(values[0]["value"], "full");
    EXPECT_TRUE(values[0]["left_value"].is_null());
    EXPECT_EQ(values[1]["assessment_id"], 101);
    EXPECT_TRUE(values[1]["value"].is_null());
    EXPECT_EQ(values[1]["left_value"], "partial");
    EXPECT_EQ(values[1]["right_value"], "limited");
    EXPECT_NE(values[0]["id"], values[1]["id"]);
    EXPECT_EQ(values[0]["voqa_user_id"], values[1]["voqa_user_id"]);

    // A second answer to the same assessment replaces the first.
    result(post("/api/v1/assessment_values",
                Json::parse(R"([{"user_id":"ana maria","assessment_values":{"107":"limited"}}])")));
    const Json after = result(get("/api/v1/assessment_values?user_id=ana%20maria"));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]["assessment_id"], 107);
    EXPECT_EQ(after[1]["value"], "limited");

    // Other users keep their own values (the fixture user has two).
    const Json demo = result(get("/api/v1/assessment_values?user_id=demo-user"));
    EXPECT_EQ(demo.size(), 2u);
    EXPECT_NE(demo[0]["voqa_user_id"], after[0]["voqa_user_id"]);
}

TEST_F(SandboxBackendTest, BadSubmissionsStoreNothing) {
    const char *bodies[] = {
        "not json",
        R"({"user_id":"u","assessment_values":{"107":"full"}})",
        "[]",
        R"([{"assessment_values":{"107":"full"}}])",
        R"([{"user_id":7,"assessment_values":{"107":"full"}}])",
        R"([{"user_id":"u","assessment_values":["107"]}])",
        R"([{"user_id":"u","assessment_values":{"107":"full","999":"x"}}])",
        R"([{"user_id":"u","assessment_values":{"107":"full","abc":"x"}}])",
        R"([{"user_id":"u","assessment_values":{"107":3}}])",
        R"([{"user_id":"u","assessment_values":{"101":{"left_value":"full"}}}])",
        R"([{"user_id":"u","assessment_values":{"101":{"left_value":"full","right_value":2}}}])",
        R"([{"user_id":"u","assessment_values":{"107":"full"}}, 5])",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        const HttpResult r = send("POST", "/api/v1/assessment_values", kAuth, body);
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.json()["success"], false);
        EXPECT_TRUE(r.json()["error_message"].is_string());
    }
    EXPECT_TRUE(result(get("/api/v1/assessment_values?user_id=u")).empty());
}

TEST_F(SandboxBackendTest, ReliefWalksItsGraphByTheAnswersToTheEnd) {
    const auto next = [&](qint64 relief, qint64 node, const Json &answers) {
        Json body = Json::object();
        body["current_node"] = node;
        body["assessment_values"] = answers;
        return result(post(QStringLiteral("/api/v1/relief/%1/next_page").arg(relief), body));
    };
    // Strong pain: the gentle stretch, then a check; feeling better ends the flow.
    Json answers = Json::object();
    Json page = next(1, 0, answers);
    EXPECT_EQ(page, Json::parse(R"({"node_id":1,"page":{"type":"Assessment","id":110}})"));
    answers["110"] = "5";
    page = next(1, 1, answers);
    EXPECT_EQ(page, Json::parse(R"({"node_id":2,"page":{"type":"Prescription","id":313}})"));
    page = next(1, 2, answers);
    EXPECT_EQ(page, Json::parse(R"({"node_id":3,"page":{"type":"Assessment","id":108}})"));
    answers["108"] = "better";
    page = next(1, 3, answers);
    EXPECT_EQ(page, Json::parse(R"({"node_id":null,"page":null})"));

    // Mild pain takes the other branch through two exercises.
    Json mild = Json::object();
    mild["110"] = "1";
    std::vector<Json> pages;
    for (qint64 node = 1;;) {
        const Json response = next(1, node, mild);
        pages.push_back(response);
        if (response["node_id"].is_null() || pages.size() > 10)
            break;
        node = response["node_id"].get<qint64>();
    }
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0]["page"]["id"], 303);
    EXPECT_EQ(pages[1]["page"]["id"], 305);
    EXPECT_TRUE(pages[2]["node_id"].is_null());

    // A severe neck answer leads to an infographic.
    EXPECT_EQ(next(2, 0, Json::object())["page"]["type"], "Assessment");
    EXPECT_EQ(next(2, 10, Json::parse(R"({"112":"severe"})"))["page"]["type"], "Infographic");

    // The hip flow starts on a two-sided assessment, whatever its answer leads to the stretch.
    EXPECT_EQ(next(3, 0, Json::object()),
              Json::parse(R"({"node_id":20,"page":{"type":"Assessment","id":106}})"));
    EXPECT_EQ(next(3, 20, Json::parse(R"({"106":"half"})")),
              Json::parse(R"({"node_id":21,"page":{"type":"Prescription","id":312}})"));
    EXPECT_TRUE(next(3, 21, Json::parse(R"({"106":"half"})"))["node_id"].is_null());
}

TEST_F(SandboxBackendTest, ReliefRefusesRequestsItCannotPlace) {
    const std::tuple<const char *, const char *, int> cases[] = {
        {"/api/v1/relief/9/next_page", R"({"current_node":0,"assessment_values":{}})", 404},
        {"/api/v1/relief/1/next_page", R"({"current_node":77,"assessment_values":{}})", 400},
        {"/api/v1/relief/1/next_page", R"({"current_node":1,"assessment_values":{}})", 400},
        {"/api/v1/relief/1/next_page", R"({"current_node":1,"assessment_values":{"110":5}})", 400},
        {"/api/v1/relief/1/next_page", R"({"current_node":"1","assessment_values":{}})", 400},
        {"/api/v1/relief/1/next_page", R"({"current_node":0})", 400},
        {"/api/v1/relief/1/next_page", "[]", 400},
    };
    for (const auto &[path, body, status] : cases) {
        SCOPED_TRACE(body);
        const HttpResult r = send("POST", path, kAuth, body);
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.json()["success"], false);
    }
}

TEST_F(SandboxBackendTest, PrescriptionsDropEquipmentExercisesWhenAsked) {
    const auto equipmentIds = [&] {
        std::set<qint64> ids;
        for (const Json &e : result(get("/api/v1/exercises/equipment")))
            ids.insert(e["id"].get<qint64>());
        return ids;
    }();
    EXPECT_FALSE(equipmentIds.empty());

    const Json all = result(get("/api/v1/body_segments/body_segment_exercises?user_id=demo-user"));
    const Json bare = result(
        get("/api/v1/body_segments/body_segment_exercises?user_id=demo-user&exclude_all_equipment=true"));
    ASSERT_EQ(all.size(), bare.size());
    std::size_t allCount = 0, bareCount = 0, emptied = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(orderedKeysOf(all[i]),
                  (std::vector<std::string>{"body_segment_id", "status", "label", "prescribed_execises"}));
        allCount += all[i]["prescribed_execises"].size();
        bareCount += bare[i]["prescribed_execises"].size();
        emptied += !all[i]["prescribed_execises"].empty() && bare[i]["prescribed_execises"].empty();
        for (const Json &exercise : bare[i]["prescribed_execises"]) {
            // Each one served alone is the same exercise.
            EXPECT_EQ(
                result(get(QStringLiteral("/api/v1/partner_exercises/%1").arg(exercise["id"].get<qint64>()))),
                exercise);
        }
    }
    EXPECT_LT(bareCount, allCount);
    EXPECT_GE(emptied, 1u);

    const Json exercise = result(get("/api/v1/partner_exercises/301"));
    EXPECT_EQ(orderedKeysOf(exercise),
              (std::vector<std::string>{"id", "name", "is_bilateral", "recommended_duration",
                                        "exercise_video", "exercise_image", "exercise_audio_cue",
                                        "exercise_audio_name", "exercise_cues"}));
    EXPECT_EQ(orderedKeysOf(exercise["exercise_cues"][0]),
              (std::vector<std::string>{"id", "exercise_id", "label"}));
    EXPECT_EQ(exercise["exercise_cues"][0]["exercise_id"], 301);
}

TEST_F(SandboxBackendTest, GenerationPicksExercisesByTheAttributes) {
    const auto exerciseIn = [](const Json &workout, const std::function<void(const Json &)> &check) {
        for (const Json &block : workout["workout_template_body"]["workout_blocks"])
            for (const Json &slot : block["exercises"])
                check(slot);
    };
    // Without a kettlebell no slot needs one; with it the swing may appear.
    const Json bodyweight = result(
        get("/api/v1/workout_templates/generate_workout_from_attributes?duration=30&area_of_body=Lower%20Body"
            "&modality=Strength&user_id=u"));
    EXPECT_EQ(bodyweight["workout_template_body"]["workout_duration"], 30);
    EXPECT_EQ(bodyweight["workout_template_body"]["workout_area_of_body"], "Lower Body");
    EXPECT_TRUE(bodyweight["workout_template_body"]["required_equipment_labels"].empty());
    exerciseIn(bodyweight,
               [](const Json &slot) { EXPECT_TRUE(slot["exercise_data"]["exercise_equipment"].empty()); });

    const Json kettlebell = result(
        get("/api/v1/workout_templates/generate_workout_from_attributes?duration=30&area_of_body=Lower%20Body"
            "&modality=Cardio&user_id=u&available_equipment%5B3%5D=3"));
    bool swings = false;
    exerciseIn(kettlebell, [&](const Json &slot) { swings = swings || slot["exercise_id"] == 309; });
    EXPECT_TRUE(swings);
    EXPECT_EQ(kettlebell["workout_template_body"]["required_equipment_labels"],
              Json::parse(R"(["Kettlebell"])"));
    EXPECT_NE(kettlebell["id"], bodyweight["id"]);

    // Each main-set exercise fits the area and the focus.
    const Json core =
        result(get("/api/v1/workout_templates/"
                   "generate_workout_from_attributes?area_of_body=Core&modality=Strength&user_id=u"));
    const Json &blocks = core["workout_template_body"]["workout_blocks"];
    const auto mainSet = std::find_if(blocks.begin(), blocks.end(),
                                      [](const Json &b) { return b["block_name"] == "Main Set"; });
    ASSERT_NE(mainSet, blocks.end());
    ASSERT_FALSE((*mainSet)["exercises"].empty());
    for (const Json &slot : (*mainSet)["exercises"]) {
        const qint64 id = slot["exercise_id"].get<qint64>();
        EXPECT_TRUE(id == 303 || id == 304 || id == 305) << id;
    }

    // Nothing fits: refused inside a 200 answer.
    const HttpResult none =
        get("/api/v1/workout_templates/generate_workout_from_attributes?area_of_body=Elbows&user_id=u");
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(
        none.json(),
        Json::parse(R"({"success":false,"error_message":"No exercises match the selected attributes"})"));
    EXPECT_EQ(get("/api/v1/workout_templates/generate_workout_from_attributes?duration=soon").status, 400);
}

TEST_F(SandboxBackendTest, AnswersATemplateFitsGiveThatTemplatesWorkout) {
    const QString base = "/api/v1/workout_templates/generate_workout_from_attributes?user_id=u";
    const struct {
        const char *query;
        const char *name;
    } cases[] = {
        {"&duration=15&area_of_body=Core&modality=Mobility&available_equipment%5B4%5D=4", "Core Reset"},
        // Without the template's yoga mat, or without a focus, the session is put together.
        {"&duration=15&area_of_body=Core&modality=Mobility", "15 Min Core Mobility"},
        {"&duration=15&area_of_body=Core&available_equipment%5B4%5D=4", "15 Min Core Workout"},
    };
    for (const auto &c : cases) {
        const Json body = result(get(base + c.query))["workout_template_body"];
        EXPECT_EQ(body["workout_name"], c.name) << c.query;
    }
    const Json reset = result(get(base + cases[0].query))["workout_template_body"];
    std::vector<std::string> blocks;
    for (const Json &block : reset["workout_blocks"])
        blocks.push_back(block["block_name"].get<std::string>() + " x" +
                         std::to_string(block["number_of_repetitions"].get<int>()));
    EXPECT_EQ(blocks, (std::vector<std::string>{"Breathe x1", "Core x2", "Breathe x1"}));
}

TEST_F(SandboxBackendTest, KeepsWhatClientsAskedForWithoutMedia) {
    get("/api/v1/workout_templates/list?tags=a%20b,c");
    send("GET", "/api/v1/exercises/equipment", {});
    get("/media/squat.png");
    EXPECT_EQ(backend->seen(), (QStringList{"GET /api/v1/workout_templates/list?tags=a b,c",
                                            "GET /api/v1/exercises/equipment"}));
}

TEST_F(SandboxBackendTest, WorkoutsHaveTheShapeTheModuleReads) {
    const Json workout = result(get("/api/v1/workout_templates/42/generate_workout?user_id=demo-user"));
    EXPECT_EQ(orderedKeysOf(workout), (std::vector<std::string>{"id", "workout_template_body", "partner_id",
                                                                "created_at", "updated_at"}));
    // ISO-8601 in UTC.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"))
                    .match(QString::fromStdString(workout["created_at"].get<std::string>()))
                    .hasMatch());
    const Json &body = workout["workout_template_body"];
    EXPECT_EQ(orderedKeysOf(body),
              (std::vector<std::string>{"workout_name", "workout_blocks", "workout_duration",
                                        "workout_modality", "workout_description", "workout_area_of_body",
                                        "required_equipment_labels"}));
    EXPECT_EQ(body["workout_name"], "Core Crusher");
    const Json &block = body["workout_blocks"][1];
    EXPECT_EQ(orderedKeysOf(block), (std::vector<std::string>{"exercises", "block_name",
                                                              "number_of_repetitions", "block_description"}));
    const Json &slot = block["exercises"][0];
    EXPECT_EQ(orderedKeysOf(slot),
              (std::vector<std::string>{"reps", "rest", "sets", "duration", "is_amrap", "is_timed",
                                        "exercise_id", "exercise_type", "exercise_data", "block_name"}));
    EXPECT_EQ(
        orderedKeysOf(slot["exercise_data"]),
        (std::vector<std::string>{"id", "name", "is_bilateral", "tags", "recommended_duration",
                                  "exercise_video_url", "exercise_image_url", "exercise_equipment",
                                  "exercise_cues", "exercise_audio_cue_url", "exercise_audio_name_url"}));
    const Json &cue = slot["exercise_data"]["exercise_cues"][0];
    EXPECT_EQ(orderedKeysOf(cue),
              (std::vector<std::string>{"id", "exercise_id", "label", "created_at", "updated_at"}));
    // Fixture times carry microseconds.
    EXPECT_EQ(cue["created_at"].get<std::string>().size(), std::string("2023-09-10T08:21:37.482913Z").size());

    const HttpResult missing = get("/api/v1/workout_templates/99/generate_workout?user_id=u");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.json()["success"], false);
}

TEST_F(SandboxBackendTest, TemplateListFiltersByTag) {
    const Json all = result(get("/api/v1/workout_templates/list"));
    const Json recommended = result(get("/api/v1/workout_templates/list?tags=recommended"));
    const Json several = result(get("/api/v1/workout_templates/list?tags=office,legs"));
    EXPECT_GT(all.size(), recommended.size());
    EXPECT_FALSE(recommended.empty());
    for (const Json &t : recommended) {
        const auto tags = t["tags"].get<std::vector<std::string>>();
        EXPECT_NE(std::find(tags.begin(), tags.end(), "recommended"), tags.end()) << t["name"];
    }
    EXPECT_EQ(several.size(), 2u);
    EXPECT_TRUE(result(get("/api/v1/workout_templates/list?tags=nothing")).empty());
    EXPECT_EQ(orderedKeysOf(all[0]), (std::vector<std::string>{"id", "name", "num_exercises", "link_to_image",
                                                               "modality", "duration", "area_of_body",
                                                               "equipment_needed", "tags", "description"}));
    // The count matches the session the template generates.
    const Json workout = result(get(QStringLiteral("/api/v1/workout_templates/%1/generate_workout?user_id=u")
                                        .arg(all[0]["id"].get<qint64>())));
    std::size_t moves = 0;
    for (const Json &block : workout["workout_template_body"]["workout_blocks"])
        moves += block["exercises"].size();
    EXPECT_EQ(all[0]["num_exercises"], moves);

    const Json attributes = result(get("/api/v1/workout_templates/attributes"));
    EXPECT_EQ(orderedKeysOf(attributes), (std::vector<std::string>{"Modality", "Duration", "Area_of_body"}));
}

TEST_F(SandboxBackendTest, HealthScoreAndFlagsPerUser) {
    EXPECT_EQ(result(get("/api/v1/movement_health/score?user_id=demo-user")),
              Json::parse(R"({"movement_health_score":74})"));
    EXPECT_EQ(result(get("/api/v1/movement_health/score?user_id=someone")),
              Json::parse(R"({"movement_health_score":68})"));
    EXPECT_TRUE(
        result(get("/api/v1/movement_health/score?user_id=new-user"))["movement_health_score"].is_null());

    const Json flags = result(get("/api/v1/body_segments/user_body_flags?user_id=demo-user"));
    ASSERT_GT(flags.size(), 4u); // enough to fold the list
    std::set<std::string> statuses;
    for (const Json &flag : flags) {
        EXPECT_EQ(orderedKeysOf(flag), (std::vector<std::string>{"body_segment_id", "status", "label"}));
        statuses.insert(flag["status"].get<std::string>());
    }
    EXPECT_EQ(statuses, (std::set<std::string>{"GREEN", "YELLOW", "RED"}));
    EXPECT_TRUE(result(get("/api/v1/body_segments/user_body_flags?user_id=new-user")).empty());
}

TEST_F(SandboxBackendTest, MediaAddressesUseTheRealBaseAndAreAllServed) {
    const QString base = backend->baseUrlText();
    std::set<QString> urls;
    const std::function<void(const Json &)> collect = [&](const Json &value) {
        if (value.is_string()) {
            const QString text = QString::fromStdString(value.get<std::string>());
            EXPECT_FALSE(text.contains(QLatin1String("{base}")));
            if (text.startsWith(QLatin1String("http")))
                urls.insert(text);
        }
        for (const auto &item : value.items())
            if (value.is_structured())
                collect(item.value());
    };
    for (const Endpoint &e : kEndpoints)
        collect(send(e.method, e.path, kAuth, e.body ? QByteArray(e.body) : QByteArray()).json());
    ASSERT_GT(urls.size(), 20u);
    std::set<QByteArray> types;
    for (const QString &url : urls) {
        SCOPED_TRACE(url.toStdString());
        ASSERT_TRUE(url.startsWith(base + "/media/"));
        const HttpResult r = send("GET", url.mid(base.size()), {});
        EXPECT_EQ(r.status, 200);
        EXPECT_FALSE(r.body.isEmpty());
        types.insert(r.header("Content-Type"));
    }
    EXPECT_EQ(types, (std::set<QByteArray>{"video/mp4", "image/png", "audio/mpeg"}));
}

TEST_F(SandboxBackendTest, MediaIsServedWithTypesAndRanges) {
    const HttpResult whole = send("GET", "/media/squat.mp4", {});
    ASSERT_EQ(whole.status, 200);
    EXPECT_EQ(whole.header("Content-Type"), "video/mp4");
    EXPECT_EQ(whole.header("Accept-Ranges"), "bytes");
    EXPECT_EQ(whole.header("Content-Length").toLongLong(), whole.body.size());
    EXPECT_EQ(whole.body.mid(4, 4), "ftyp");

    const HttpResult part = send("GET", "/media/squat.mp4", {{"Range", "bytes=100-199"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, whole.body.mid(100, 100));
    EXPECT_EQ(part.header("Content-Range"), "bytes 100-199/" + QByteArray::number(whole.body.size()));

    const HttpResult tail = send("GET", "/media/squat.mp4", {{"Range", "bytes=-10"}});
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, whole.body.right(10));

    const HttpResult beyond =
        send("GET", "/media/squat.mp4", {{"Range", "bytes=" + QByteArray::number(whole.body.size()) + "-"}});
    EXPECT_EQ(beyond.status, 416);
    EXPECT_EQ(beyond.header("Content-Range"), "bytes */" + QByteArray::number(whole.body.size()));

    const HttpResult head = send("HEAD", "/media/squat.png", {});
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("Content-Type"), "image/png");
    EXPECT_TRUE(head.body.isEmpty());
    EXPECT_GT(head.header("Content-Length").toLongLong(), 0);
    // The connection stays usable after a body-less answer.
    EXPECT_EQ(send("GET", "/media/squat-name.mp3", {}).header("Content-Type"), "audio/mpeg");

    for (const char *path : {"/media/nothing.mp4", "/media/..%2Ffixtures%2Fbackend.json",
                             "/media/.hidden.png", "/media/squat.mp4x", "/media/", "/media/sub/squat.mp4"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(send("GET", path, {}).status, 404);
    }
    EXPECT_EQ(send("POST", "/media/squat.mp4", {}, "x").status, 405);
}

TEST(SandboxBackendLoadTest, ReadsFixturesFromADiskFolderAndServesItsOwnData) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copyFixtures(dir));
    QFile health(dir.filePath("health.json"));
    ASSERT_TRUE(health.open(QIODevice::WriteOnly | QIODevice::Truncate));
    health.write(R"({"default":{"movement_health_score":12,"statuses":{}},"users":{}})");
    health.close();

    SandboxBackend backend(dir.path());
    ASSERT_NE(backend.listen(0), 0);
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(backend.baseUrlText() + "/api/v1/movement_health/score?user_id=x"));
    request.setRawHeader("authorization", "Apikey sandbox-key");
    std::unique_ptr<QNetworkReply> reply(nam.get(request));
    ASSERT_TRUE(waitFor(reply.get()));
    EXPECT_EQ(Json::parse(reply->readAll().toStdString())["result"]["movement_health_score"], 12);
}

TEST(SandboxBackendLoadTest, BrokenFixturesNameTheFileAtFault) {
    struct Broken {
        const char *file;
        const char *content; // nullptr: the file is removed
        const char *mentioned;
    };
    const Broken cases[] = {
        {"equipment.json", nullptr, "equipment.json"},
        {"reliefs.json", "{not json", "reliefs.json"},
        {"exercises.json", R"([{"id":1}])", "exercises.json[0]"},
        {"reliefs.json",
         R"([{"id":1,"name":"r","start_node":1,"nodes":[{"id":1,"page":{"type":"Assessment","id":4242},"next":[{"to":null}]}]}])",
         "no assessment 4242"},
        {"reliefs.json",
         R"([{"id":1,"name":"r","start_node":1,"nodes":[{"id":1,"page":{"type":"Prescription","id":301},"next":[{"to":5}]}]}])",
         "leads to no node 5"},
        {"reliefs.json",
         R"([{"id":1,"name":"r","start_node":1,"nodes":[{"id":1,"page":{"type":"Assessment","id":110},"next":[{"if_answer_in":["1"],"to":null}]}]}])",
         "must have no condition"},
        {"body_segments.json", R"([{"id":1,"label":"Neck","exercise_ids":[4242]}])", "no exercise 4242"},
        {"assessment_values.json",
         R"([{"id":1,"user_id":"u","voqa_user_id":1,"partner_id":12,"assessment_id":4242}])",
         "assessment_values.json[0]"},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.mentioned);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(copyFixtures(dir));
        QFile file(dir.filePath(c.file));
        if (!c.content) {
            ASSERT_TRUE(file.remove());
        } else {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
            file.close();
        }
        try {
            SandboxBackend backend(dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const FixtureError &e) {
            EXPECT_NE(std::string(e.what()).find(c.mentioned), std::string::npos) << e.what();
        }
    }
}
