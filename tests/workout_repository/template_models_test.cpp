/*
 * Tests the workout template models: how each reads from JSON text, writes back with toJson,
 * compares by value, hashes and prints with toString. copyWith makes an edited copy that keeps
 * every field the edit leaves out. Reading is strict: a missing required key or a value of the
 * wrong JSON type raises JsonReadError, while optional keys fall back to empty values.
 */
#include "workout_repository/workout_template.h"

#include "platform/json/errors.h"

#include <gtest/gtest.h>

using namespace voqa;
using namespace voqa::workout;
using json::Json;

namespace {

template <class T> T readText(const char *text) {
    return json::readText<T>(text);
}

// Collects an object's keys in its iteration order, which the tests compare with the expected
// write order.
std::vector<std::string> keysOf(const Json &object) {
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// A template with every optional key set, so round trips and copies cover all ten fields.
WorkoutTemplate coreCrusher() {
    return readText<WorkoutTemplate>(R"({"id":42,"name":"Core Crusher","num_exercises":7,
        "link_to_image":"http://h/media/core.png","modality":"Strength","duration":15,"area_of_body":"Core",
        "equipment_needed":[4],"tags":["core","recommended"],"description":"Short and intense."})");
}

} // namespace

TEST(TemplateModelsTest, TemplateReadsWithDefaultsAndRoundTrips) {
    // Only the five required keys are given; the checks below show each optional one reading as
    // empty.
    const WorkoutTemplate bare = readText<WorkoutTemplate>(
        R"({"id":1,"name":"N","num_exercises":3,"modality":"Cardio","duration":30})");
    EXPECT_EQ(bare.linkToImage, "");
    EXPECT_EQ(bare.areaOfBody, "");
    EXPECT_EQ(bare.description, "");
    EXPECT_TRUE(bare.equipmentNeeded.empty());
    EXPECT_TRUE(bare.tags.empty());

    const WorkoutTemplate full = coreCrusher();
    const Json written = full.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"id", "name", "num_exercises", "link_to_image",
                                                         "modality", "duration", "area_of_body",
                                                         "equipment_needed", "tags", "description"}));
    // Reading the written JSON must give an equal template with the same hash, so toJson and the
    // reader agree on every key.
    EXPECT_EQ(json::read<WorkoutTemplate>(written), full);
    EXPECT_EQ(json::read<WorkoutTemplate>(written).hash(), full.hash());
    // Strings print without quotes, and lists print as comma-separated items in brackets.
    EXPECT_EQ(
        full.toString(),
        "WorkoutTemplate(id: 42, name: Core Crusher, numExercises: 7, linkToImage: http://h/media/core.png, "
        "modality: Strength, duration: 15, areaOfBody: Core, equipmentNeeded: [4], tags: [core, "
        "recommended], description: Short and intense.)");
}

TEST(TemplateModelsTest, TemplateRequiresItsCoreKeysAndStrictTypes) {
    // Each text either drops one of the five required keys or gives a key the wrong JSON type;
    // duration 30.0 and id "1" both fail, so these integers are not coerced the way
    // JsonStringToInt coerces.
    const char *broken[] = {
        R"({"name":"N","num_exercises":3,"modality":"Cardio","duration":30})",
        R"({"id":1,"num_exercises":3,"modality":"Cardio","duration":30})",
        R"({"id":1,"name":"N","modality":"Cardio","duration":30})",
        R"({"id":1,"name":"N","num_exercises":3,"duration":30})",
        R"({"id":1,"name":"N","num_exercises":3,"modality":"Cardio"})",
        R"({"id":1,"name":"N","num_exercises":3,"modality":"Cardio","duration":30.0})",
        R"({"id":"1","name":"N","num_exercises":3,"modality":"Cardio","duration":30})",
        R"({"id":1,"name":"N","num_exercises":3,"modality":"Cardio","duration":30,"equipment_needed":["4"]})",
        R"({"id":1,"name":"N","num_exercises":3,"modality":"Cardio","duration":30,"tags":"core"})",
    };
    for (const char *text : broken) {
        // Names the failing text in the report, since the loop shares one expectation.
        SCOPED_TRACE(text);
        EXPECT_THROW(readText<WorkoutTemplate>(text), JsonReadError);
    }
}

TEST(TemplateModelsTest, CategoryReadsCopiesAndFailsOnABadTemplate) {
    const WorkoutCategory named = readText<WorkoutCategory>(R"({"name":"Strength"})");
    EXPECT_TRUE(named.tags.empty());
    EXPECT_TRUE(named.workoutTemplates.empty());
    EXPECT_EQ(named.toString(), "WorkoutCategory(name: Strength, tags: [], workoutTemplates: [])");

    const WorkoutCategory tagged = readText<WorkoutCategory>(R"({"name":"Core","tags":["core"]})");
    // Only workoutTemplates is set in the edit; name and tags are kept, as the next checks show.
    const WorkoutCategory filled =
        tagged.copyWith({.workoutTemplates = std::vector<WorkoutTemplate>{coreCrusher()}});
    EXPECT_EQ(filled.name, tagged.name);
    EXPECT_EQ(filled.tags, tagged.tags);
    EXPECT_EQ(filled.workoutTemplates, std::vector<WorkoutTemplate>{coreCrusher()});
    // An empty edit returns an equal copy.
    EXPECT_EQ(tagged.copyWith(), tagged);
    EXPECT_EQ(json::read<WorkoutCategory>(filled.toJson()), filled);
    EXPECT_EQ(keysOf(filled.toJson()), (std::vector<std::string>{"name", "tags", "workout_templates"}));

    EXPECT_THROW(readText<WorkoutCategory>(R"({"tags":["core"]})"), JsonReadError);
    // A nested template missing its required keys fails the whole category read.
    EXPECT_THROW(readText<WorkoutCategory>(R"({"name":"Core","workout_templates":[{"id":1}]})"),
                 JsonReadError);
}

TEST(TemplateModelsTest, AttributesUseCapitalisedKeys) {
    // The keys here are capitalised, unlike the snake_case keys of the other models, and toJson
    // writes them the same way.
    const TemplateAttributes a = readText<TemplateAttributes>(
        R"({"Modality":["Strength","Mobility"],"Duration":[15,30,45],"Area_of_body":["Core"]})");
    EXPECT_EQ(a.duration, (std::vector<std::int64_t>{15, 30, 45}));
    EXPECT_EQ(keysOf(a.toJson()), (std::vector<std::string>{"Modality", "Duration", "Area_of_body"}));
    EXPECT_EQ(json::read<TemplateAttributes>(a.toJson()), a);
    EXPECT_EQ(
        a.toString(),
        "TemplateAttributes(modality: [Strength, Mobility], duration: [15, 30, 45], areaOfBody: [Core])");

    // Lowercase keys, a text or fractional duration, a missing list and a null list each fail.
    const char *broken[] = {
        R"({"modality":["Strength"],"duration":[15],"area_of_body":["Core"]})",
        R"({"Modality":["Strength"],"Duration":[15,"30"],"Area_of_body":["Core"]})",
        R"({"Modality":["Strength"],"Duration":[15,30.5],"Area_of_body":["Core"]})",
        R"({"Modality":["Strength"],"Duration":[15]})",
        R"({"Modality":["Strength"],"Duration":null,"Area_of_body":["Core"]})",
    };
    for (const char *text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(readText<TemplateAttributes>(text), JsonReadError);
    }
}

TEST(TemplateModelsTest, QuestionsCompareDeeplyAndWriteSnakeCase) {
    // The fields in order are id, questionId, description, value and selected, as the text form
    // below shows.
    const QuestionAnswer fifteen{0, 0, "15 min", "15", false};
    const QuestionAnswer thirty{1, 0, "30 min", "30", false};
    // Builds a fresh question on each call, so equality and hash are checked on two separately
    // made objects.
    const auto lengthQuestion = [&] {
        return WorkoutQuestion{0,
                               "Select the length of your session:",
                               {fifteen, thirty},
                               false,
                               false,
                               "Time",
                               "assets/clock_icon.svg",
                               ""};
    };
    const WorkoutQuestion length = lengthQuestion();
    const WorkoutQuestion same = lengthQuestion();
    EXPECT_EQ(length, same);
    EXPECT_EQ(length.hash(), same.hash());

    // The inner copyWith flips selected on one answer; the outer edit replaces the answer list and
    // answersSelected.
    const WorkoutQuestion picked =
        length.copyWith({.answers = std::vector<QuestionAnswer>{fifteen.copyWith({.selected = true}), thirty},
                         .answersSelected = "15 min"});
    EXPECT_NE(picked, length);
    EXPECT_EQ(picked.answers[0].selected, true);
    EXPECT_EQ(picked.answers[0].description, "15 min");
    EXPECT_EQ(picked.answersSelected, "15 min");
    EXPECT_EQ(picked.question, length.question);
    // Selecting only the second answer also makes the question unequal, so comparison reaches each
    // answer.
    EXPECT_NE(length.copyWith(
                  {.answers = std::vector<QuestionAnswer>{fifteen, thirty.copyWith({.selected = true})}}),
              length);

    const Json written = picked.toJson();
    // toJson writes snake_case keys in field order, and writes each answer as a nested object.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"id", "question", "answers", "expanded", "multiple_choice", "type",
                                        "icon", "answers_selected"}));
    EXPECT_EQ(keysOf(written["answers"][0]),
              (std::vector<std::string>{"id", "question_id", "description", "value", "selected"}));
    EXPECT_EQ(written["answers"][0]["selected"], true);
    EXPECT_EQ(fifteen.toString(),
              "QuestionAnswer(id: 0, questionId: 0, description: 15 min, value: 15, selected: false)");
    // A default question prints each empty string as nothing after its colon and an empty answer
    // list as [].
    EXPECT_EQ(WorkoutQuestion{}.toString(),
              "WorkoutQuestion(id: 0, question: , answers: [], expanded: false, "
              "multipleChoice: false, type: , icon: , answersSelected: )");
}
