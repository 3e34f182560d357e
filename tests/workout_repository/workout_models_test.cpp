/*
 * Tests reading, writing, comparing and printing a whole Workout and the models nested inside it:
 * template body, blocks, exercise slots, exercise data, equipment and cues. Each test starts from
 * one sample document, read either as is or with a single edit applied to a fresh copy. The tests
 * check that defaults fill missing or null optional keys, and that one strict failure anywhere
 * fails the whole read with a path naming the member. They also check that dates keep UTC apart
 * from local time, and that toJson writes keys in field order and reads back equal with the same
 * hash.
 */
#include "workout_repository/workout.h"

#include "platform/json/errors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace voqa;
using namespace voqa::workout;
using json::Json;

namespace {

// The first slot fills every exercise field; the second gives exercise_id as text, leaves out
// block_name and has an empty exercise_data. created_at carries milliseconds and updated_at
// microseconds, so both precisions are read.
const char *const kWorkoutJson = R"({
  "id": 7001,
  "workout_template_body": {
    "workout_name": "Core Crusher",
    "workout_blocks": [
      {
        "exercises": [
          {"reps": 0, "rest": 20, "sets": 1, "duration": 40, "is_amrap": false, "is_timed": true,
           "exercise_id": 304, "exercise_type": "isometric", "block_name": "Core Circuit",
           "exercise_data": {
             "id": 304, "name": "Forearm Plank", "is_bilateral": false, "tags": ["core", "strength"],
             "recommended_duration": 30,
             "exercise_video_url": "http://h/media/plank.mp4", "exercise_image_url": "http://h/media/plank.png",
             "exercise_equipment": [{"id": 4, "label": "Yoga Mat"}],
             "exercise_cues": [
               {"id": 3041, "exercise_id": 304, "label": "Elbows under your shoulders.",
                "created_at": "2023-09-13T08:21:37.305577Z", "updated_at": "2024-01-13T16:05:12.087421Z"},
               {"id": 3042, "exercise_id": 304, "label": "Keep a straight line.",
                "created_at": "2023-09-13T08:22:37.640218Z", "updated_at": "2024-01-13T16:06:12.362905Z"}
             ],
             "exercise_audio_cue_url": "http://h/media/plank-tip.mp3",
             "exercise_audio_name_url": "http://h/media/plank-name.mp3"
           }},
          {"reps": 12, "rest": 20, "sets": 1, "duration": 45, "is_amrap": true, "is_timed": false,
           "exercise_id": "305", "exercise_type": "strength", "exercise_data": {}}
        ],
        "block_name": "Core Circuit",
        "number_of_repetitions": 3,
        "block_description": "Quality over speed."
      }
    ],
    "workout_duration": 15,
    "workout_modality": "Strength",
    "workout_description": "Short and intense core work.",
    "workout_area_of_body": "Core",
    "required_equipment_labels": ["Yoga Mat"]
  },
  "partner_id": 12,
  "created_at": "2024-05-02T09:13:44.512Z",
  "updated_at": "2024-05-02T09:13:44.512123Z"
})";

// Reads a parsed value into the model type; a bad value throws JsonReadError, as the strict cases
// below expect.
template <class T> T readJson(const Json &value) {
    return json::read<T>(value);
}

Workout sampleWorkout() {
    return readJson<Workout>(Json::parse(kWorkoutJson));
}

// Applies `edit` to a copy of the sample document.
Json edited(const std::function<void(Json &)> &edit) {
    // Parsed afresh on each call, so one case's edit never reaches another.
    Json doc = Json::parse(kWorkoutJson);
    edit(doc);
    return doc;
}

// Returns a reference into doc, so assignments and erasures through it change the document that
// will be read.
Json &firstSlot(Json &doc) {
    return doc["workout_template_body"]["workout_blocks"][0]["exercises"][0];
}

} // namespace

TEST(WorkoutModelsTest, ReadsAWholeWorkout) {
    const Workout w = sampleWorkout();
    EXPECT_EQ(w.id, 7001);
    EXPECT_EQ(w.partnerId, 12);
    // The seventh argument holds milliseconds and the eighth microseconds, matching .512 and
    // .512123 in the sample.
    EXPECT_EQ(w.createdAt, DateTime::utc(2024, 5, 2, 9, 13, 44, 512));
    EXPECT_EQ(w.updatedAt, DateTime::utc(2024, 5, 2, 9, 13, 44, 512, 123));
    const WorkoutTemplateBody &body = w.workoutTemplateBody;
    EXPECT_EQ(body.workoutName, "Core Crusher");
    EXPECT_EQ(body.requiredEquipmentLabels, std::vector<std::string>{"Yoga Mat"});
    ASSERT_EQ(body.workoutBlocks.size(), 1u);
    const WorkoutBlock &block = body.workoutBlocks[0];
    EXPECT_EQ(block.numberOfRepetitions, 3);
    ASSERT_EQ(block.workoutExercises.size(), 2u);
    const WorkoutExercise &plank = block.workoutExercises[0];
    EXPECT_EQ(plank.exerciseId, 304);
    // block_name was given, so the optional holds it; the second slot leaves it out and gets no
    // value.
    EXPECT_EQ(plank.blockName, std::optional<std::string>("Core Circuit"));
    EXPECT_EQ(plank.exerciseData.exerciseEquipment, (std::vector<Equipment>{{4, "Yoga Mat"}}));
    EXPECT_EQ(plank.exerciseData.getExerciseCues(),
              (std::vector<std::string>{"Elbows under your shoulders.", "Keep a straight line."}));
    const WorkoutExercise &deadBug = block.workoutExercises[1];
    EXPECT_EQ(deadBug.exerciseId, 305); // given as text
    EXPECT_FALSE(deadBug.blockName.has_value());
    // An empty exercise_data object reads as a default ExerciseData, with no cues.
    EXPECT_EQ(deadBug.exerciseData, ExerciseData{});
    EXPECT_TRUE(deadBug.exerciseData.getExerciseCues().empty());
}

TEST(WorkoutModelsTest, DefaultsApplyToMissingAndNullAlike) {
    // Every ExerciseData key is optional: an empty object gives zeroes, false, and empty strings
    // and lists.
    const ExerciseData empty = readJson<ExerciseData>(Json::object());
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.isBilateral);
    EXPECT_TRUE(empty.tags.empty() && empty.exerciseEquipment.empty() && empty.exerciseCues.empty());
    EXPECT_TRUE(empty.exerciseVideoUrl.empty() && empty.exerciseImageUrl.empty() &&
                empty.exerciseAudioCueUrl.empty() && empty.exerciseAudioNameUrl.empty());
    // Explicit nulls read the same as missing keys.
    EXPECT_EQ(readJson<ExerciseData>(Json::parse(
                  R"({"id":null,"name":null,"is_bilateral":null,"tags":null,"exercise_cues":null})")),
              empty);

    const auto block = [](const char *text) { return readJson<WorkoutBlock>(Json::parse(text)); };
    // exercises may be missing or null, and a null block_description reads as empty; block_name
    // and number_of_repetitions are given in each text.
    EXPECT_TRUE(block(R"({"block_name":"A","number_of_repetitions":1})").workoutExercises.empty());
    EXPECT_TRUE(
        block(R"({"block_name":"A","number_of_repetitions":1,"exercises":null})").workoutExercises.empty());
    EXPECT_EQ(
        block(R"({"block_name":"A","number_of_repetitions":1,"block_description":null})").blockDescription,
        "");

    // required_equipment_labels is left out and reads as an empty list; workout_blocks is present
    // but empty.
    const Json body = Json::parse(R"({"workout_name":"W","workout_blocks":[],"workout_duration":15,
        "workout_modality":"Mobility","workout_description":"d","workout_area_of_body":"Core"})");
    const WorkoutTemplateBody read = readJson<WorkoutTemplateBody>(body);
    EXPECT_TRUE(read.workoutBlocks.empty());
    EXPECT_TRUE(read.requiredEquipmentLabels.empty());
}

TEST(WorkoutModelsTest, StrictReadsFailTheWholeWorkout) {
    struct Case {
        const char *what;
        std::function<void(Json &)> edit;
        const char *message; // the reader's text, naming the member
    };
    // Each case edits the sample in one place and gives the exact message, which spells the dotted
    // path with list indexes from the document root.
    const Case cases[] = {
        {"fractional duration", [](Json &d) { firstSlot(d)["duration"] = 30.0; },
         "key workout_template_body.workout_blocks[0].exercises[0].duration: expected integer, got double"},
        {"flag as text", [](Json &d) { firstSlot(d)["is_amrap"] = "true"; },
         "key workout_template_body.workout_blocks[0].exercises[0].is_amrap: expected boolean, got string"},
        {"null exercise id", [](Json &d) { firstSlot(d)["exercise_id"] = nullptr; },
         "key workout_template_body.workout_blocks[0].exercises[0].exercise_id: expected int or numeric "
         "string, "
         "got null"},
        {"exercise id as a list", [](Json &d) { firstSlot(d)["exercise_id"] = Json::array(); },
         "key workout_template_body.workout_blocks[0].exercises[0].exercise_id: expected int or numeric "
         "string, "
         "got array"},
        {"missing block name",
         [](Json &d) { d["workout_template_body"]["workout_blocks"][0].erase("block_name"); },
         "key workout_template_body.workout_blocks[0].block_name: required value is missing"},
        {"missing blocks", [](Json &d) { d["workout_template_body"].erase("workout_blocks"); },
         "key workout_template_body.workout_blocks: required value is missing"},
        {"one bad cue",
         [](Json &d) { firstSlot(d)["exercise_data"]["exercise_cues"][1]["exercise_id"] = "304"; },
         "key "
         "workout_template_body.workout_blocks[0].exercises[0].exercise_data.exercise_cues[1].exercise_id: "
         "expected integer, got string"},
        {"one bad equipment item",
         [](Json &d) { firstSlot(d)["exercise_data"]["exercise_equipment"][0].erase("label"); },
         "key "
         "workout_template_body.workout_blocks[0].exercises[0].exercise_data.exercise_equipment[0].label: "
         "required value is missing"},
        {"null in a text list", [](Json &d) { firstSlot(d)["exercise_data"]["tags"][0] = nullptr; },
         "key workout_template_body.workout_blocks[0].exercises[0].exercise_data.tags[0]: expected string, "
         "got "
         "null"},
        {"exercise data as text", [](Json &d) { firstSlot(d)["exercise_data"] = "{}"; },
         "key workout_template_body.workout_blocks[0].exercises[0].exercise_data: expected object, got "
         "string"},
        {"missing created_at", [](Json &d) { d.erase("created_at"); },
         "key created_at: required value is missing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Reading must throw; reaching the next line means the bad value was accepted.
            readJson<Workout>(edited(c.edit));
            ADD_FAILURE() << "read";
        } catch (const JsonReadError &e) {
            // Every case in the table is reported as Kind::Type, missing keys included.
            EXPECT_EQ(e.kind(), JsonReadError::Kind::Type);
            EXPECT_STREQ(e.what(), c.message);
        }
    }

    try {
        // A date string that does not parse is a Format error instead, with its path available
        // apart from the message.
        readJson<Workout>(edited([](Json &d) { d["updated_at"] = "yesterday"; }));
        ADD_FAILURE() << "read";
    } catch (const JsonReadError &e) {
        EXPECT_EQ(e.kind(), JsonReadError::Kind::Format);
        EXPECT_EQ(e.path(), "updated_at");
    }

    // Equipment and ExerciseCue need both id and label, so an empty object or either key alone
    // fails.
    for (const char *text : {"{}", R"({"id":1})", R"({"label":"x"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(readJson<Equipment>(Json::parse(text)), JsonReadError);
        EXPECT_THROW(readJson<ExerciseCue>(Json::parse(text)), JsonReadError);
    }
}

TEST(WorkoutModelsTest, ExerciseIdAcceptsNumbersAndNumericText) {
    // exercise_id takes a number or numeric text the way JsonStringToInt does: spaces trimmed, hex
    // read, fractions cut and non-numeric text read as 0.
    const std::pair<Json, std::int64_t> cases[] = {
        {12, 12}, {"12", 12}, {" 12 ", 12}, {"-3", -3}, {"0x1f", 31}, {12.9, 12}, {"twelve", 0},
    };
    for (const auto &[given, expected] : cases) {
        SCOPED_TRACE(given.dump());
        // Captures given by reference; the edit runs before the loop moves on.
        const Json doc = edited([&](Json &d) { firstSlot(d)["exercise_id"] = given; });
        EXPECT_EQ(readJson<Workout>(doc).workoutTemplateBody.workoutBlocks[0].workoutExercises[0].exerciseId,
                  expected);
    }
}

TEST(WorkoutModelsTest, DateTimesKeepUtcAndLocalApart) {
    const auto cue = [](const char *createdAt) {
        // Only created_at varies; updated_at is fixed, so the texts below differ in one place.
        Json c = Json::parse(R"({"id":1,"exercise_id":2,"label":"L","updated_at":"2024-01-01T00:00:00Z"})");
        c["created_at"] = createdAt;
        return readJson<ExerciseCue>(c);
    };
    const ExerciseCue utc = cue("2023-09-13T08:21:37.305577Z");
    // Without a trailing Z the time is local, and the two cues compare unequal even though the
    // clock reading is the same.
    const ExerciseCue local = cue("2023-09-13T08:21:37.305577");
    EXPECT_TRUE(utc.createdAt.isUtc());
    EXPECT_FALSE(local.createdAt.isUtc());
    EXPECT_NE(utc, local);
    // Each time is written back in its own kind, with Z only for UTC.
    EXPECT_EQ(utc.toJson()["created_at"], "2023-09-13T08:21:37.305577Z");
    EXPECT_EQ(local.toJson()["created_at"], "2023-09-13T08:21:37.305577");
    // Milliseconds only: three digits; an offset is read as UTC.
    EXPECT_EQ(cue("2023-09-13T08:21:37.300Z").toJson()["created_at"], "2023-09-13T08:21:37.300Z");
    // An offset is folded into UTC: 10:21 at +02:00 is 08:21Z.
    EXPECT_EQ(cue("2023-09-13T10:21:37+02:00").createdAt, DateTime::utc(2023, 9, 13, 8, 21, 37));
    // The text form uses a space instead of T and always shows a fraction: a time read without one
    // prints .000.
    EXPECT_EQ(utc.toString(),
              "ExerciseCue(id: 1, exerciseId: 2, label: L, createdAt: 2023-09-13 08:21:37.305577Z, "
              "updatedAt: 2024-01-01 00:00:00.000Z)");
    EXPECT_EQ(local.toString(),
              "ExerciseCue(id: 1, exerciseId: 2, label: L, createdAt: 2023-09-13 08:21:37.305577, "
              "updatedAt: 2024-01-01 00:00:00.000Z)");
}

TEST(WorkoutModelsTest, WritesKeysInFieldOrderAndReadsBackEqual) {
    const Workout w = sampleWorkout();
    const Json written = w.toJson();
    // Lists an object's keys in iteration order.
    const auto keys = [](const Json &o) {
        std::vector<std::string> out;
        for (const auto &[k, v] : o.items())
            out.push_back(k);
        return out;
    };
    EXPECT_EQ(keys(written), (std::vector<std::string>{"id", "workout_template_body", "partner_id",
                                                       "created_at", "updated_at"}));
    // The second slot, which was read with exercise_id as text and no block_name.
    const Json &slot = written["workout_template_body"]["workout_blocks"][0]["exercises"][1];
    EXPECT_EQ(keys(slot),
              (std::vector<std::string>{"reps", "rest", "sets", "duration", "is_amrap", "is_timed",
                                        "exercise_id", "exercise_type", "exercise_data", "block_name"}));
    EXPECT_EQ(slot["exercise_id"], "305"); // written as text
    // An absent block name is written as null rather than left out, so the key list stays fixed.
    EXPECT_TRUE(slot["block_name"].is_null());
    EXPECT_EQ(
        keys(slot["exercise_data"]),
        (std::vector<std::string>{"id", "name", "is_bilateral", "tags", "recommended_duration",
                                  "exercise_video_url", "exercise_image_url", "exercise_equipment",
                                  "exercise_cues", "exercise_audio_cue_url", "exercise_audio_name_url"}));
    // Unlike the slot's exercise_id, the cue's exercise_id is an integer field and stays a JSON
    // number.
    EXPECT_EQ(written["workout_template_body"]["workout_blocks"][0]["exercises"][0]["exercise_data"]
                     ["exercise_cues"][0]["exercise_id"],
              304); // the cue's id stays a number
    // Each date writes back with the precision it was read with.
    EXPECT_EQ(written["created_at"], "2024-05-02T09:13:44.512Z");
    EXPECT_EQ(written["updated_at"], "2024-05-02T09:13:44.512123Z");

    // Reading the written form gives an equal workout with the same hash.
    const Workout again = readJson<Workout>(written);
    EXPECT_EQ(again, w);
    EXPECT_EQ(again.hash(), w.hash());
}

TEST(WorkoutModelsTest, EqualityIsDeepAndOrdered) {
    const Workout a = sampleWorkout();
    const Workout b = sampleWorkout();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());

    Workout relabelled = b;
    // A change deep inside one cue's label changes both equality and hash.
    relabelled.workoutTemplateBody.workoutBlocks[0].workoutExercises[0].exerciseData.exerciseCues[1].label =
        "x";
    EXPECT_NE(a, relabelled);
    EXPECT_NE(a.hash(), relabelled.hash());

    Workout swapped = b;
    auto &exercises = swapped.workoutTemplateBody.workoutBlocks[0].workoutExercises;
    // The same slots in another order compare unequal, so lists compare in order.
    std::swap(exercises[0], exercises[1]);
    EXPECT_NE(a, swapped);
}

TEST(WorkoutModelsTest, CopyWithKeepsClearsOrSetsTheBlockName) {
    const WorkoutExercise slot = sampleWorkout().workoutTemplateBody.workoutBlocks[0].workoutExercises[0];
    EXPECT_EQ(slot.copyWith(), slot);

    // The new name is wrapped in an engaged optional; an empty optional clears the name, while
    // leaving .blockName out keeps it.
    const WorkoutExercise renamed = slot.copyWith({.blockName = std::optional<std::string>("Finisher")});
    EXPECT_EQ(renamed.blockName, std::optional<std::string>("Finisher"));
    // Putting back the original name gives an equal slot, so copyWith touched nothing else.
    EXPECT_EQ(renamed.copyWith({.blockName = slot.blockName}), slot);

    const WorkoutExercise cleared = slot.copyWith({.blockName = std::optional<std::string>()});
    EXPECT_FALSE(cleared.blockName.has_value());
    EXPECT_EQ(cleared.reps, slot.reps);

    // Setting one other field changes that field alone.
    const WorkoutExercise longer = slot.copyWith({.duration = 90});
    EXPECT_EQ(longer.duration, 90);
    EXPECT_EQ(longer.blockName, slot.blockName); // left out: kept
}

TEST(WorkoutModelsTest, TextFormsNameEveryField) {
    EXPECT_EQ((Equipment{3, "Kettlebell"}).toString(), "Equipment(id: 3, label: Kettlebell)");
    // A default block, with only its name and repetitions set, prints its empty exercise list and
    // empty description.
    WorkoutBlock block;
    block.blockName = "Warm Up";
    block.numberOfRepetitions = 1;
    EXPECT_EQ(
        block.toString(),
        "WorkoutBlock(workoutExercises: [], blockName: Warm Up, numberOfRepetitions: 1, blockDescription: )");
    WorkoutExercise slot;
    slot.exerciseId = 9;
    // A default slot prints its absent blockName as null and its nested ExerciseData in full.
    EXPECT_EQ(slot.toString(),
              "WorkoutExercise(reps: 0, rest: 0, sets: 0, duration: 0, isAmrap: false, isTimed: false, "
              "exerciseId: 9, "
              "exerciseType: , exerciseData: ExerciseData(id: 0, name: , isBilateral: false, tags: [], "
              "recommendedDuration: 0, exerciseVideoUrl: , exerciseImageUrl: , exerciseEquipment: [], "
              "exerciseCues: [], exerciseAudioCueUrl: , exerciseAudioNameUrl: ), blockName: null)");
    ExerciseData data;
    data.tags = {"core", "legs"};
    data.exerciseEquipment = {{1, "Dumbbells"}, {2, "Band"}};
    // find is used so only the list fragments are checked, not the whole text.
    EXPECT_NE(data.toString().find("tags: [core, legs]"), std::string::npos);
    EXPECT_NE(data.toString().find(
                  "exerciseEquipment: [Equipment(id: 1, label: Dumbbells), Equipment(id: 2, label: "
                  "Band)]"),
              std::string::npos);
    const std::string workoutText = sampleWorkout().toString();
    // rfind from position 0 returning 0 is a starts-with check.
    EXPECT_EQ(
        workoutText.rfind("Workout(id: 7001, workoutTemplateBody: WorkoutTemplateBody(workoutName: Core "
                          "Crusher, workoutBlocks: [WorkoutBlock(",
                          0),
        0u);
    // The dates print in the text form, with the milliseconds and microseconds they were read
    // with.
    EXPECT_NE(workoutText.find("partnerId: 12, createdAt: 2024-05-02 09:13:44.512Z, updatedAt: 2024-05-02 "
                               "09:13:44.512123Z)"),
              std::string::npos);
}
