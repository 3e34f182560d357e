#include "voqa_api/models/assessment.h"
#include "voqa_api/models/assessments_dimensions.h"
#include "voqa_api/models/prescribed_exercise.h"
#include "voqa_api/models/relief_response.h"
#include "voqa_api/models/user_assessment_value.h"

#include "api_samples.h"

#include <gtest/gtest.h>

#include <functional>

namespace voqa::api {
namespace {

using test::Json;

// One change to a valid payload and what it reads as: the valid model changed by `expect`, or a read
// failure (`fails`).
template <class T> struct Mutation {
    const char *name;
    std::function<void(Json &)> apply;
    std::function<void(T &)> expect;
};
constexpr std::nullptr_t fails = nullptr;

template <class T> void checkMutations(const Json &valid, const std::vector<Mutation<T>> &cases) {
    T model;
    ASSERT_NO_THROW(model = json::read<T>(valid));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Json j = valid;
        c.apply(j);
        if (!c.expect) {
            EXPECT_THROW(json::read<T>(j), JsonReadError);
            continue;
        }
        T expected = model;
        c.expect(expected);
        try {
            EXPECT_EQ(json::read<T>(j), expected);
        } catch (const JsonReadError &e) {
            ADD_FAILURE() << "does not read: " << e.what();
        }
    }
}

auto set(const char *key, Json value) {
    return [key, value](Json &j) { j[key] = value; };
}
auto drop(const char *key) {
    return [key](Json &j) { j.erase(key); };
}

TEST(AssessmentModel, ReadsEveryFieldAndWritesThemBackInOrder) {
    const Assessment a = json::read<Assessment>(test::assessmentJson(5, 9));
    EXPECT_EQ(a.id, 5);
    EXPECT_EQ(a.partnerId, 3);
    EXPECT_EQ(a.label, "Assessment 5");
    EXPECT_EQ(a.assessmentThumbnail, "https://cdn.test/a.png");
    EXPECT_EQ(a.assessmentVideo, "https://cdn.test/a.mp4");
    EXPECT_EQ(a.assessmentType, AssessmentType::multipleChoice);
    EXPECT_EQ(a.assessmentSeriesId, 9);
    EXPECT_EQ(a.assessmentCategoryId, 4);
    EXPECT_EQ(a.cues, (std::vector<std::string>{"Stand tall", "Breathe"}));
    EXPECT_EQ(a.description, "How far can you reach?");
    ASSERT_EQ(a.availableAssessmentValues.size(), 1u);
    EXPECT_EQ(a.availableAssessmentValues[0],
              (AvailableAssessmentValue{11, "Far", 5, "3", "https://cdn.test/v.png"}));
    EXPECT_FALSE(a.isBilateral);
    EXPECT_FALSE(a.completed);
    EXPECT_EQ(a.assessmentQuestion, "Reach");
    EXPECT_EQ(a.answeringDirections, "Pick one");
    EXPECT_EQ(a.subAssessmentOrder, 1);
    EXPECT_EQ(a.primaryAssessmentId, std::nullopt);

    EXPECT_EQ(
        a.copyWith(true).toJson().dump(),
        R"({"id":5,"partner_id":3,"label":"Assessment 5","assessment_thumbnail":"https://cdn.test/a.png",)"
        R"("assessment_video":"https://cdn.test/a.mp4","assessment_type":"Multiple Choice",)"
        R"("assessment_series_id":9,"assessment_category_id":4,"cues":["Stand tall","Breathe"],)"
        R"("description":"How far can you reach?","available_assessment_values":[{"id":11,"description":"Far",)"
        R"("assessment_id":5,"value":"3","assessment_value_image":"https://cdn.test/v.png"}],)"
        R"("is_bilateral":false,"assessment_question":"Reach","answering_directions":"Pick one",)"
        R"("sub_assessment_order":1,"primary_assessment_id":null})");
    EXPECT_EQ(json::read<Assessment>(a.toJson()), a);
}

TEST(AssessmentModel, ReadsStrictly) {
    checkMutations<Assessment>(
        test::assessmentJson(1),
        {
            {"null thumbnail gives empty", set("assessment_thumbnail", nullptr),
             [](Assessment &a) { a.assessmentThumbnail = ""; }},
            {"missing thumbnail gives empty", drop("assessment_thumbnail"),
             [](Assessment &a) { a.assessmentThumbnail = ""; }},
            {"missing sub order", drop("sub_assessment_order"),
             [](Assessment &a) { a.subAssessmentOrder = 0; }},
            {"missing optional ids",
             [](Json &j) {
                 j.erase("assessment_series_id");
                 j.erase("assessment_category_id");
             },
             [](Assessment &a) {
                 a.assessmentSeriesId = std::nullopt;
                 a.assessmentCategoryId = std::nullopt;
             }},
            {"Discrete slider", set("assessment_type", "Discrete slider"),
             [](Assessment &a) { a.assessmentType = AssessmentType::discreteSlider; }},
            {"Video-Slider", set("assessment_type", "Video-Slider"),
             [](Assessment &a) { a.assessmentType = AssessmentType::videoSlider; }},
            {"Drop-down", set("assessment_type", "Drop-down"),
             [](Assessment &a) { a.assessmentType = AssessmentType::dropdown; }},
            {"empty cues", set("cues", Json::array()), [](Assessment &a) { a.cues.clear(); }},
            {"id as fraction", set("id", 7.0), fails},
            {"id as text", set("id", "7"), fails},
            {"missing id", drop("id"), fails},
            {"null label", set("label", nullptr), fails},
            {"type in other case", set("assessment_type", "drop-down"), fails},
            {"type with capital S", set("assessment_type", "Discrete Slider"), fails},
            {"unknown type", set("assessment_type", "Slider"), fails},
            {"missing type", drop("assessment_type"), fails},
            {"null type", set("assessment_type", nullptr), fails},
            {"number among cues", set("cues", Json::array({"a", 1})), fails},
            {"null cues", set("cues", nullptr), fails},
            {"value that is not an object", set("available_assessment_values", Json::array({"x"})), fails},
            {"value without id", [](Json &j) { j["available_assessment_values"][0].erase("id"); }, fails},
            {"flag as text", set("is_bilateral", "true"), fails},
            {"missing description", drop("description"), fails},
            {"series id as text", set("assessment_series_id", "9"), fails},
            {"thumbnail as number", set("assessment_thumbnail", 1), fails},
            {"sub order as fraction", set("sub_assessment_order", 1.5), fails},
        });
    EXPECT_EQ(json::read<Assessment>(test::assessmentJson(1, std::nullopt, "")).assessmentThumbnail, "");
    Json noThumbnail = test::assessmentJson(1);
    noThumbnail["assessment_thumbnail"] = nullptr;
    EXPECT_EQ(json::read<Assessment>(noThumbnail).assessmentThumbnail, "");
}

TEST(AssessmentModel, CompletedTakesPartInEqualityAndHash) {
    const Assessment a = json::read<Assessment>(test::assessmentJson(1));
    const Assessment done = a.copyWith(true);
    EXPECT_TRUE(done.completed);
    EXPECT_NE(a, done);
    EXPECT_NE(a.hash(), done.hash());
    EXPECT_EQ(done.copyWith(false), a);
    EXPECT_EQ(a.copyWith(), a);
    EXPECT_EQ(a.hash(), json::read<Assessment>(test::assessmentJson(1)).hash());
    Assessment otherCue = a;
    otherCue.availableAssessmentValues[0].value = "4";
    EXPECT_NE(a, otherCue);
    EXPECT_NE(a.hash(), otherCue.hash());
}

TEST(AssessmentModel, TextForms) {
    EXPECT_EQ(textForm(AssessmentType::videoSlider), "AssessmentType.videoSlider");
    EXPECT_EQ(textForm(AssessmentType::discreteSlider), "AssessmentType.discreteSlider");
    EXPECT_EQ((AvailableAssessmentValue{1, "Far", 2, "3", ""}).toString(),
              "AvailableAssessmentValue(id: 1, description: Far, assessmentId: 2, value: 3, "
              "assessmentValueImage: )");
    Assessment a;
    a.id = 1;
    a.partnerId = 2;
    a.label = "L";
    a.assessmentType = AssessmentType::dropdown;
    a.cues = {"c1", "c2"};
    EXPECT_EQ(
        a.toString(),
        "Assessment(id: 1, partnerId: 2, label: L, assessmentThumbnail: , assessmentVideo: , "
        "assessmentType: AssessmentType.dropdown, assessmentSeriesId: null, assessmentCategoryId: null, "
        "cues: [c1, c2], description: , availableAssessmentValues: [], isBilateral: false, completed: false, "
        "assessmentQuestion: , answeringDirections: , subAssessmentOrder: 0, primaryAssessmentId: null)");
}

TEST(UserAssessmentValueModel, ReadsOptionalTextsAsAbsent) {
    const UserAssessmentValue v = json::read<UserAssessmentValue>(test::userValueJson(1, 5));
    EXPECT_EQ(v, (UserAssessmentValue{1, "user-1", 77, 3, 5, "3", std::nullopt, std::nullopt}));
    EXPECT_EQ(v.toJson().dump(),
              R"({"id":1,"user_id":"user-1","voqa_user_id":77,"partner_id":3,"assessment_id":5,"value":"3",)"
              R"("left_value":null,"right_value":null})");
    EXPECT_EQ(v.toString(), "UserAssessmentValue(id: 1, userId: user-1, voqaUserId: 77, partnerId: 3, "
                            "assessmentId: 5, value: 3, leftValue: null, rightValue: null)");
    checkMutations<UserAssessmentValue>(test::userValueJson(1, 5),
                                        {
                                            {"two-sided",
                                             [](Json &j) {
                                                 j["left_value"] = "1";
                                                 j["right_value"] = "2";
                                             },
                                             [](UserAssessmentValue &v) {
                                                 v.leftValue = "1";
                                                 v.rightValue = "2";
                                             }},
                                            {"no values",
                                             [](Json &j) {
                                                 j.erase("value");
                                                 j.erase("left_value");
                                                 j.erase("right_value");
                                             },
                                             [](UserAssessmentValue &v) {
                                                 v.value = std::nullopt;
                                                 v.leftValue = std::nullopt;
                                                 v.rightValue = std::nullopt;
                                             }},
                                            {"user id as number", set("user_id", 5), fails},
                                            {"missing voqa user", drop("voqa_user_id"), fails},
                                            {"value as number", set("value", 3), fails},
                                            {"assessment id as fraction", set("assessment_id", 5.0), fails},
                                        });
}

TEST(DimensionsModel, ReadsCategoriesWithTheirSeries) {
    const Json j = Json{
        {"assessment_series", Json::array({test::serieJson(1)})},
        {"assessment_categories", Json::array({test::categoryJson(7, Json::array({test::serieJson(2)}))})}};
    const auto d = json::read<AssessmentsDimensions>(j);
    ASSERT_EQ(d.assessmentCategories.size(), 1u);
    EXPECT_EQ(d.assessmentCategories[0].assessmentSeries[0],
              (AssessmentSerie{2, "Series 2", 2, "A series", "https://cdn.test/s.png"}));
    EXPECT_EQ(d.toJson().dump(), j.dump());
    EXPECT_EQ(json::read<AssessmentsDimensions>(d.toJson()), d);
    EXPECT_EQ(d.assessmentCategories[0].toString(),
              "AssessmentCategory(id: 7, name: Category 7, order: 5, assessmentSeries: [AssessmentSerie(id: "
              "2, name: "
              "Series 2, order: 2, description: A series, thumbnailUrl: https://cdn.test/s.png)])");

    checkMutations<AssessmentSerie>(
        test::serieJson(1),
        {
            {"missing order", drop("order"), [](AssessmentSerie &m) { m.order = 0; }},
            {"null order", set("order", nullptr), [](AssessmentSerie &m) { m.order = 0; }},
            {"missing thumbnail", drop("thumbnail_url"), fails},
            {"missing description", drop("description"), fails},
            {"order as text", set("order", "2"), fails},
        });
    checkMutations<AssessmentCategory>(
        test::categoryJson(1),
        {
            {"missing order", drop("order"), [](AssessmentCategory &m) { m.order = 0; }},
            {"missing series", drop("assessment_series"), fails},
            {"bad series", set("assessment_series", Json::array({1})), fails},
            {"name as number", set("name", 1), fails},
        });
    checkMutations<AssessmentsDimensions>(j, {
                                                 {"missing categories", drop("assessment_categories"), fails},
                                                 {"missing series", drop("assessment_series"), fails},
                                                 {"empty lists",
                                                  [](Json &d) {
                                                      d["assessment_series"] = Json::array();
                                                      d["assessment_categories"] = Json::array();
                                                  },
                                                  [](AssessmentsDimensions &d) {
                                                      d.assessmentSeries.clear();
                                                      d.assessmentCategories.clear();
                                                  }},
                                             });
}

TEST(PrescriptionModels, ReadDefaultsAndTheWireSpelling) {
    const PrescribedExercise e = json::read<PrescribedExercise>(test::exerciseJson(4));
    EXPECT_EQ(e.exerciseCues, (std::vector<ExerciseCue>{{1, 4, "Slowly"}}));
    EXPECT_EQ(e.toJson().dump(), test::exerciseJson(4).dump());
    EXPECT_EQ(e.toString(),
              "PrescribedExercise(id: 4, name: Exercise 4, isBilateral: true, recommendedDuration: 30, "
              "exerciseVideo: https://cdn.test/e.mp4, exerciseImage: https://cdn.test/e.png, "
              "exerciseAudioCue: https://cdn.test/tip.mp3, exerciseAudioName: https://cdn.test/name.mp3, "
              "exerciseCues: [ExerciseCue(id: 1, exerciseId: 4, label: Slowly)])");
    Json sparse = test::exerciseJson(4);
    sparse["exercise_video"] = nullptr;
    sparse.erase("recommended_duration");
    const auto s = json::read<PrescribedExercise>(sparse);
    EXPECT_EQ(s.exerciseVideo, "");
    EXPECT_EQ(s.recommendedDuration, 0);

    checkMutations<PrescribedExercise>(
        test::exerciseJson(4),
        {
            {"missing cues", drop("exercise_cues"), fails},
            {"cue not object", set("exercise_cues", Json::array({"x"})), fails},
            {"cue exercise id as text", [](Json &j) { j["exercise_cues"][0]["exercise_id"] = "4"; }, fails},
            {"duration as fraction", set("recommended_duration", 30.0), fails},
            {"flag missing", drop("is_bilateral"), fails},
            {"image null", set("exercise_image", nullptr),
             [](PrescribedExercise &e) { e.exerciseImage = ""; }},
        });
    const Json segment = test::segmentJson(2, Json::array({test::exerciseJson(1), test::exerciseJson(2)}));
    const auto b = json::read<BodySegmentExercise>(segment);
    EXPECT_EQ(b.prescribedExercises.size(), 2u);
    EXPECT_EQ(b.toJson().dump(), segment.dump());
    checkMutations<BodySegmentExercise>(segment,
                                        {
                                            {"other spelling",
                                             [](Json &j) {
                                                 j["prescribed_exercises"] = j["prescribed_execises"];
                                                 j.erase("prescribed_execises");
                                             },
                                             fails},
                                            {"status as number", set("status", 1), fails},
                                            {"empty exercises", set("prescribed_execises", Json::array()),
                                             [](BodySegmentExercise &b) { b.prescribedExercises.clear(); }},
                                        });
}

TEST(ReliefModels, ReadPagesStrictly) {
    const auto full =
        json::read<ReliefResponse>(Json{{"node_id", 3}, {"page", Json{{"type", "Prescription"}, {"id", 8}}}});
    EXPECT_EQ(full, (ReliefResponse{3, Page{PageType::prescription, 8}}));
    EXPECT_EQ(full.toJson().dump(), R"({"node_id":3,"page":{"type":"Prescription","id":8}})");
    EXPECT_EQ(full.toString(), "ReliefResponse(nodeId: 3, page: Page(type: PageType.prescription, id: 8))");
    const auto empty = json::read<ReliefResponse>(Json{{"node_id", nullptr}});
    EXPECT_EQ(empty, (ReliefResponse{std::nullopt, std::nullopt}));
    EXPECT_EQ(empty.toJson().dump(), R"({"node_id":null,"page":null})");
    EXPECT_EQ(textForm(PageType::infographic), "PageType.infographic");

    checkMutations<ReliefResponse>(
        Json{{"node_id", 3}, {"page", Json{{"type", "Assessment"}, {"id", 8}}}},
        {
            {"infographic", [](Json &j) { j["page"]["type"] = "Infographic"; },
             [](ReliefResponse &r) { r.page->type = PageType::infographic; }},
            {"page not object", set("page", Json::array()), fails},
            {"page as text", set("page", "Assessment"), fails},
            {"lower-case type", [](Json &j) { j["page"]["type"] = "assessment"; }, fails},
            {"missing type", [](Json &j) { j["page"].erase("type"); }, fails},
            {"id as text", [](Json &j) { j["page"]["id"] = "8"; }, fails},
            {"node as fraction", set("node_id", 3.5), fails},
        });
}

TEST(ModelHashes, EqualValuesHashAlikeAndTypesTakePart) {
    const ExerciseCue cue{1, 2, "x"};
    EXPECT_EQ(cue.hash(), (ExerciseCue{1, 2, "x"}).hash());
    EXPECT_NE(cue.hash(), (ExerciseCue{1, 2, "y"}).hash());
    EXPECT_NE((Page{PageType::assessment, 1}).hash(), (Page{PageType::prescription, 1}).hash());
    const auto seg = json::read<BodySegmentExercise>(
        test::segmentJson(1, Json::array({test::exerciseJson(1), test::exerciseJson(2)})));
    auto swapped = seg;
    std::swap(swapped.prescribedExercises[0], swapped.prescribedExercises[1]);
    EXPECT_NE(seg, swapped);
    EXPECT_NE(seg.hash(), swapped.hash());
}

} // namespace
} // namespace voqa::api
