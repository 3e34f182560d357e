/*
 * Tests the workout repository over HTTP against local servers. A loopback server answers each
 * endpoint with a canned JSON envelope and records requests. From these the tests check the
 * request line, the authorization header, how results and refusals are read, and the exception
 * text each kind of failure gives. The repository comes from the provider container and takes the
 * base URL and API key as they stand at each call, and a final test runs every operation against a
 * sandbox server.
 */
#include "voqa_components/services/api_providers.h"
#include "workout_repository/workout_repository.h"

#include "loopback_server.h"
#include "provider_client_fixture.h"
#include "sandbox_server.h"

#include <gtest/gtest.h>

#include <functional>

using namespace voqa;
using namespace voqa::workout;

namespace {

// A minimal workout: no blocks, and the optional equipment labels left out.
const QByteArray kWorkoutResult = R"({"id":5,"workout_template_body":{"workout_name":"W","workout_blocks":[],
    "workout_duration":15,"workout_modality":"Mobility","workout_description":"d","workout_area_of_body":"Core"},
    "partner_id":12,"created_at":"2024-05-02T09:13:44.512Z","updated_at":"2024-05-02T09:13:44.512Z"})";

QByteArray envelope(const QByteArray &result) {
    // Wraps a result in a successful envelope.
    return R"({"success":true,"result":)" + result + "}";
}

// A valid answer for every workout endpoint, under any base path.
test::CannedResponse validAnswer(const test::RecordedRequest &request) {
    // endsWith lets the match work when the base URL carries its own path; every other path gets
    // the workout, which serves both getWorkout and getWorkoutFromAttributes.
    if (request.path.endsWith("/api/v1/exercises/equipment"))
        return {200, envelope(R"([{"id":1,"label":"Dumbbells"},{"id":3,"label":"Kettlebell"}])")};
    if (request.path.endsWith("/api/v1/workout_templates/attributes"))
        return {200, envelope(R"({"Modality":["Strength"],"Duration":[15,30],"Area_of_body":["Core"]})")};
    if (request.path.endsWith("/api/v1/workout_templates/list"))
        return {200, envelope(R"([{"id":42,"name":"Core Crusher","num_exercises":7,"modality":"Strength",
                                   "duration":15}])")};
    return {200, envelope(kWorkoutResult)};
}

// One repository operation, started afresh for each use.
struct Operation {
    const char *name;
    // Returns a new task on each call, so one Operation can run many times.
    std::function<QCoro::Task<>(IWorkoutRepository &)> run;
};

// Awaits the task and drops its value, so operations with different result types share one
// signature.
template <class T> QCoro::Task<> discard(QCoro::Task<T> task) {
    co_await std::move(task);
}

const std::vector<Operation> &operations() {
    // Built once; tests pick entries by index, so fetchEquipment is 0, fetchTemplateAttributes 1,
    // getWorkout 3 and getPregeneratedWorkouts 4.
    static const std::vector<Operation> all = {
        {"fetchEquipment", [](IWorkoutRepository &r) { return discard(r.fetchEquipment()); }},
        {"fetchTemplateAttributes",
         [](IWorkoutRepository &r) { return discard(r.fetchTemplateAttributes()); }},
        {"getWorkoutFromAttributes",
         [](IWorkoutRepository &r) {
             return discard(r.getWorkoutFromAttributes({{"user_id", "u"}}));
         }},
        {"getWorkout", [](IWorkoutRepository &r) { return discard(r.getWorkout("u", 7)); }},
        {"getPregeneratedWorkouts",
         [](IWorkoutRepository &r) { return discard(r.getPregeneratedWorkouts(std::nullopt)); }},
    };
    return all;
}

class WorkoutRepositoryTest : public test::ProviderClientFixture {
protected:
    void SetUp() override {
        // Every test starts with valid answers and key-1 against the loopback server; single tests
        // override either.
        server.setHandler(validAnswer);
        setKeys(server.baseUrl().toString().toStdString(), "key-1");
    }

    // Reads the repository from the container on each use; a later test shows it stays the same
    // instance after the keys change.
    std::shared_ptr<IWorkoutRepository> repository() { return container.read(workoutRepositoryProvider); }
    std::string failureOf(const Operation &operation) {
        // Runs the operation and returns its failure text, or "succeeded" when it completes, as
        // the expectations below show.
        return ProviderClientFixture::failureOf(operation.run(*repository()));
    }

    test::LoopbackServer server;
};

} // namespace

TEST_F(WorkoutRepositoryTest, SendsEachOperationsRequest) {
    struct Case {
        std::function<QCoro::Task<>(IWorkoutRepository &)> call;
        QByteArray requestLine;
    };
    // Query parameters go out in the given order, percent-encoded: a space as %20, & as %26 and
    // brackets as %5B and %5D. An empty user_id is still sent as user_id=, and a null tag sends no
    // query.
    const Case cases[] = {
        {[](IWorkoutRepository &r) { return discard(r.fetchEquipment()); },
         "GET /api/v1/exercises/equipment"},
        {[](IWorkoutRepository &r) { return discard(r.fetchTemplateAttributes()); },
         "GET /api/v1/workout_templates/attributes"},
        {[](IWorkoutRepository &r) {
             return discard(r.getWorkoutFromAttributes({{"duration", "30"},
                                                        {"area_of_body", "Lower Body"},
                                                        {"modality", "Strength"},
                                                        {"user_id", "ana maria&co"},
                                                        {"available_equipment[12]", "12"},
                                                        {"available_equipment[3]", "3"}}));
         },
         "GET "
         "/api/v1/workout_templates/generate_workout_from_attributes?duration=30&area_of_body=Lower%20Body"
         "&modality=Strength&user_id=ana%20maria%26co&available_equipment%5B12%5D=12&available_equipment%5B3%"
         "5D=3"},
        {[](IWorkoutRepository &r) { return discard(r.getWorkout("", 7)); },
         "GET /api/v1/workout_templates/7/generate_workout?user_id="},
        {[](IWorkoutRepository &r) { return discard(r.getWorkout("user 1", 42)); },
         "GET /api/v1/workout_templates/42/generate_workout?user_id=user%201"},
        {[](IWorkoutRepository &r) { return discard(r.getPregeneratedWorkouts(std::nullopt)); },
         "GET /api/v1/workout_templates/list"},
        {[](IWorkoutRepository &r) { return discard(r.getPregeneratedWorkouts("recommended")); },
         "GET /api/v1/workout_templates/list?tags=recommended"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requestLine.toStdString());
        // Requests from earlier cases are dropped, so each case sees exactly one.
        server.clearRequests();
        EXPECT_TRUE(test::await(c.call(*repository())));
        ASSERT_EQ(server.requests().size(), 1u);
        const test::RecordedRequest &request = server.requests()[0];
        EXPECT_EQ(request.requestLine(), c.requestLine);
        // The key goes in the header after an Apikey prefix; GET requests carry no body.
        EXPECT_EQ(request.header("authorization"), "Apikey key-1");
        EXPECT_TRUE(request.body.isEmpty());
    }
}

TEST_F(WorkoutRepositoryTest, ReadsTheResultOfEachOperation) {
    // run awaits the task and returns its value.
    const std::vector<Equipment> equipment = run(repository()->fetchEquipment());
    EXPECT_EQ(equipment, (std::vector<Equipment>{{1, "Dumbbells"}, {3, "Kettlebell"}}));
    EXPECT_EQ(run(repository()->fetchTemplateAttributes()).duration, (std::vector<std::int64_t>{15, 30}));
    const Workout workout = run(repository()->getWorkout("u", 7));
    EXPECT_EQ(workout.id, 5);
    EXPECT_EQ(workout.createdAt, DateTime::utc(2024, 5, 2, 9, 13, 44, 512));
    EXPECT_EQ(run(repository()->getWorkoutFromAttributes({})).workoutTemplateBody.workoutName, "W");
    const std::vector<WorkoutTemplate> templates = run(repository()->getPregeneratedWorkouts(std::nullopt));
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0].name, "Core Crusher");

    // A result that is an empty array reads as an empty list, not an error.
    server.respond({200, R"({"success":true,"result":[]})"});
    EXPECT_TRUE(run(repository()->fetchEquipment()).empty());
}

TEST_F(WorkoutRepositoryTest, RefusedEnvelopesCarryTheMessageUnderTwoPrefixes) {
    struct Case {
        QByteArray body;
        std::string expected; // "%" stands for the operation's name
    };
    // A refusal is reported with the Exception: prefix twice. The message is error_message as
    // given, or Error plus the operation name when it is missing or null, such as Error
    // fetchEquipment. An empty string stays empty, a number is printed as its digits, and key
    // order or an extra result makes no difference.
    const Case cases[] = {
        {R"({"success":false,"error_message":"Template not found"})",
         "Exception: Exception: Template not found"},
        {R"({"error_message":"first","success":false})", "Exception: Exception: first"},
        {R"({"success":false})", "Exception: Exception: Error %"},
        {R"({"success":false,"error_message":null})", "Exception: Exception: Error %"},
        {R"({"success":false,"error_message":""})", "Exception: Exception: "},
        {R"({"success":false,"error_message":42})", "Exception: Exception: 42"},
        {R"({"success":false,"result":[],"error_message":"no luck"})", "Exception: Exception: no luck"},
    };
    for (const Operation &operation : operations()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(operation.name) + " " + c.body.toStdString());
            server.respond({200, c.body});
            std::string expected = c.expected;
            // Puts the operation's name where % stands.
            if (const auto at = expected.find('%'); at != std::string::npos)
                expected.replace(at, 1, operation.name);
            EXPECT_EQ(failureOf(operation), expected);
        }
    }
}

TEST_F(WorkoutRepositoryTest, BrokenAnswersFailWithTheCausesText) {
    const std::string base = server.baseUrl().toString().toStdString();
    struct Case {
        test::CannedResponse response;
        std::string expected;
    };
    // success must be a JSON boolean present on an object envelope, and an array envelope fails
    // before any key is read. A status outside 2xx fails whatever the body, with the method, full
    // URL and status in the text.
    const Case cases[] = {
        {{200, R"({"success":"true","result":[]})"}, "Exception: key success: expected boolean, got string"},
        {{200, R"({"success":1,"result":[]})"}, "Exception: key success: expected boolean, got integer"},
        {{200, R"({"result":[]})"}, "Exception: key success: required value is missing"},
        {{200, R"({"success":null})"}, "Exception: key success: expected boolean, got null"},
        {{200, R"([{"success":true}])"}, "Exception: expected object, got array"},
        {{404, R"({"success":true,"result":[]})"},
         "Exception: Bad response: GET " + base + "/api/v1/exercises/equipment returned status 404"},
        {{500, "oops", {{"Content-Type", "text/plain"}}},
         "Exception: Bad response: GET " + base + "/api/v1/exercises/equipment returned status 500"},
        {{201, R"({"success":true,"result":[]})"}, ""}, // any 2xx is a success
    };
    const Operation &equipment = operations()[0];
    for (const Case &c : cases) {
        SCOPED_TRACE(c.response.body.toStdString());
        server.respond(c.response);
        const std::string failure = failureOf(equipment);
        // An empty expected text marks a case that must succeed.
        EXPECT_EQ(failure, c.expected.empty() ? "succeeded" : c.expected);
    }

    // Text that is not JSON, whether labelled JSON or not.
    for (const char *type : {"application/json", "text/plain"}) {
        SCOPED_TRACE(type);
        server.respond({200, "<html>busy</html>", {{"Content-Type", type}}});
        // rfind from 0 checks only the prefix; the parser's detail after it is left unchecked.
        EXPECT_EQ(failureOf(equipment).rfind("Exception: not JSON: ", 0), 0u);
    }
    // A JSON envelope sent as plain text still counts.
    server.respond({200, R"({"success":true,"result":[]})", {{"Content-Type", "text/plain; charset=utf-8"}}});
    // The content type is not checked: a JSON body labelled as plain text is read.
    EXPECT_EQ(failureOf(equipment), "succeeded");
}

TEST_F(WorkoutRepositoryTest, ResultsOfTheWrongShapeFailWholly) {
    struct Case {
        const Operation &operation;
        QByteArray body;
        std::string expected;
    };
    const auto &op = operations();
    // Paths in these messages start at result and name the list index or member that failed; one
    // bad item fails the whole result.
    const Case cases[] = {
        {op[0], R"({"success":true,"result":{}})", "Exception: key result: expected array, got object"},
        {op[0], R"({"success":true})", "Exception: key result: required value is missing"},
        {op[0], R"({"success":true,"result":[{"id":1,"label":"a"},{"id":2,"label":7}]})",
         "Exception: key result[1].label: expected string, got integer"},
        {op[0], R"({"success":true,"result":[{"id":1,"label":"a"},null]})",
         "Exception: key result[1]: expected object, got null"},
        {op[1], R"({"success":true,"result":[]})", "Exception: key result: expected object, got array"},
        {op[1], R"({"success":true,"result":null})", "Exception: key result: expected object, got null"},
        {op[1], R"({"success":true,"result":{"Modality":[],"Duration":[15,"30"],"Area_of_body":[]}})",
         "Exception: key result.Duration[1]: expected integer, got string"},
        {op[3], R"({"success":true,"result":{"id":5}})",
         "Exception: key result.workout_template_body: required value is missing"},
        {op[4],
         R"({"success":true,"result":[{"id":42,"num_exercises":7,"modality":"Strength","duration":15}]})",
         "Exception: key result[0].name: required value is missing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation.name) + " " + c.body.toStdString());
        server.respond({200, c.body});
        EXPECT_EQ(failureOf(c.operation), c.expected);
    }
}

TEST_F(WorkoutRepositoryTest, TransportFailuresBecomePlainExceptions) {
    // A port with nothing listening makes the connection fail before any response.
    setKeys("http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort()), "key-1");
    EXPECT_EQ(failureOf(operations()[0]).rfind("Exception: Connection failed: ", 0), 0u);

    // Without a base URL the request has no host.
    setKeys("", "key-1");
    // The message names the method and the bare path.
    EXPECT_EQ(failureOf(operations()[1]), "Exception: No host specified in URI, or not an http(s) URI: GET "
                                          "/api/v1/workout_templates/attributes");
}

TEST_F(WorkoutRepositoryTest, EachCallTakesTheKeysAsTheyAreThen) {
    const auto repo = repository();
    EXPECT_TRUE(test::await(discard(repo->fetchEquipment())));
    // A new base URL with its own path and trailing slash, and a new key, set between two calls on
    // the same repository.
    setKeys(server.baseUrl().toString().toStdString() + "/base/", "key-2");
    // The same repository instance: the provider is not rebuilt, the client is.
    EXPECT_EQ(repository(), repo);
    EXPECT_TRUE(test::await(discard(repo->fetchEquipment())));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].header("authorization"), "Apikey key-1");
    EXPECT_EQ(server.requests()[1].header("authorization"), "Apikey key-2");
    // The base URL's own path stays in front; its trailing slash and the path's leading one make one.
    EXPECT_EQ(server.requests()[1].requestLine(), "GET /base/api/v1/exercises/equipment");
}

TEST_F(WorkoutRepositoryTest, SendsTheKeyHeaderInLowerCaseEvenWhenEmpty) {
    // Captures the raw request bytes, so the exact case of the header name is visible.
    test::RawCaptureServer raw(R"({"success":true,"result":[]})");
    setKeys(raw.url({}).toString().toStdString(), "");
    EXPECT_TRUE(test::await(discard(repository()->fetchEquipment())));
    ASSERT_EQ(raw.requests().size(), 1u);
    const QByteArray request = raw.requests()[0];
    EXPECT_TRUE(request.startsWith("GET /api/v1/exercises/equipment HTTP/1.1\r\n")) << request.toStdString();
    // An empty key still sends the header, as Apikey followed by a space.
    EXPECT_TRUE(request.contains("\r\nauthorization: Apikey \r\n")) << request.toStdString();
    EXPECT_FALSE(request.contains("Authorization:"));
}

TEST_F(WorkoutRepositoryTest, ReadsEverythingTheSandboxServes) {
    // Serves its own data set on a local port, with its own base URL and key.
    test::SandboxServer sandbox;
    ASSERT_TRUE(sandbox.listening());
    setKeys(sandbox.baseUrl(), sandbox.apiKey());
    const auto repo = repository();

    const std::vector<Equipment> equipment = run(repo->fetchEquipment());
    // Only lower bounds are checked, so the sandbox data may grow.
    EXPECT_GE(equipment.size(), 4u);
    const TemplateAttributes attributes = run(repo->fetchTemplateAttributes());
    EXPECT_FALSE(attributes.duration.empty());

    const std::vector<WorkoutTemplate> all = run(repo->getPregeneratedWorkouts(std::nullopt));
    const std::vector<WorkoutTemplate> recommended = run(repo->getPregeneratedWorkouts("recommended"));
    // The recommended tag selects a non-empty proper subset of all templates.
    EXPECT_GT(all.size(), recommended.size());
    EXPECT_FALSE(recommended.empty());

    for (const WorkoutTemplate &t : all) {
        SCOPED_TRACE(t.name);
        // Each template generates a workout of the same name. Its slots, counted over all blocks,
        // match the template's numExercises, and every slot has a video, cues and a UTC cue date.
        const Workout workout = run(repo->getWorkout("demo-user", t.id));
        EXPECT_EQ(workout.workoutTemplateBody.workoutName, t.name);
        std::int64_t slotCount = 0;
        for (const WorkoutBlock &block : workout.workoutTemplateBody.workoutBlocks) {
            slotCount += std::int64_t(block.workoutExercises.size());
            for (const WorkoutExercise &slot : block.workoutExercises) {
                EXPECT_FALSE(slot.exerciseData.exerciseVideoUrl.empty());
                EXPECT_FALSE(slot.exerciseData.getExerciseCues().empty());
                EXPECT_TRUE(slot.exerciseData.exerciseCues[0].createdAt.isUtc());
            }
        }
        EXPECT_EQ(slotCount, t.numExercises);
    }

    http::QueryParameters query{{"duration", "30"}, {"area_of_body", "Core"}, {"user_id", "demo-user"}};
    // Offers every known equipment item, keyed available_equipment[id] with the id as its value.
    for (const Equipment &e : equipment)
        query.emplace_back("available_equipment[" + std::to_string(e.id) + "]", std::to_string(e.id));
    const Workout generated = run(repo->getWorkoutFromAttributes(query));
    EXPECT_EQ(generated.workoutTemplateBody.workoutDuration, 30);
    EXPECT_EQ(generated.workoutTemplateBody.workoutAreaOfBody, "Core");

    // A refusal of the sandbox reaches the caller in the plain form.
    try {
        // An area of body that no exercise has makes the sandbox refuse, and the refusal arrives
        // with the doubled prefix.
        run(repo->getWorkoutFromAttributes({{"area_of_body", "Elbows"}, {"user_id", "u"}}));
        ADD_FAILURE() << "generated";
    } catch (const voqa::Exception &e) {
        EXPECT_STREQ(e.what(), "Exception: Exception: No exercises match the selected attributes");
    }
}
