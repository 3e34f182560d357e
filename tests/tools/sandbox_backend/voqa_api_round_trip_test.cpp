// The module's own REST client against the sandbox: the fixtures must read under its strict models, and
// what it posts must come back.

#include "sandbox_server.h"
#include "test_support.h"
#include "voqa_api/resources/assessments_resource.h"
#include "voqa_api/resources/prescriptions_resource.h"
#include "voqa_api/resources/relief_resource.h"
#include "voqa_api/voqa_api.h"

#include <gtest/gtest.h>

#include <set>

using namespace voqa;
using namespace voqa::api;
using json::Json;

namespace {

class VoqaApiRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.listening());
        // A base path is dropped by this client, so it must not matter.
        api = std::make_shared<VoqaApi>(sandbox.apiKey(), sandbox.baseUrl() + "/ignored/");
    }

    template <class T> T run(QCoro::Task<T> task) { return test::awaitResult(std::move(task)); }

    test::SandboxServer sandbox;
    std::shared_ptr<VoqaApi> api;
};

} // namespace

TEST_F(VoqaApiRoundTripTest, AssessmentsAndTheirDimensionsRead) {
    const std::vector<Assessment> assessments = run(api->assessmentsResource().getAssessments());
    ASSERT_FALSE(assessments.empty());
    std::set<AssessmentType> types;
    for (const Assessment &a : assessments)
        types.insert(a.assessmentType);
    EXPECT_EQ(types.size(), 4u);

    const std::optional<Assessment> one = run(api->assessmentsResource().getAssessment(assessments[0].id));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(*one, assessments[0]);
    EXPECT_FALSE(run(api->assessmentsResource().getAssessment(4242)).has_value());

    const AssessmentsDimensions dimensions = run(api->assessmentsResource().getAssessmenstDimensions());
    EXPECT_FALSE(dimensions.assessmentCategories.empty());
    EXPECT_FALSE(dimensions.assessmentSeries.empty());
}

TEST_F(VoqaApiRoundTripTest, SubmittedAnswersComeBack) {
    EXPECT_TRUE(run(api->assessmentsResource().getUserAssessmentsValues("new person")).empty());
    ASSERT_TRUE(test::await(api->assessmentsResource().submitAssessmentValue(
        Json::parse(R"({"107":"full","101":{"left_value":"partial","right_value":"full"}})"), "new person")));
    const std::vector<UserAssessmentValue> values =
        run(api->assessmentsResource().getUserAssessmentsValues("new person"));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].assessmentId, 107);
    EXPECT_EQ(values[0].value, std::optional<std::string>("full"));
    EXPECT_EQ(values[1].leftValue, std::optional<std::string>("partial"));
    EXPECT_EQ(values[1].rightValue, std::optional<std::string>("full"));
}

TEST_F(VoqaApiRoundTripTest, PrescriptionsRead) {
    const std::vector<BodySegmentExercise> segments =
        run(api->prescriptionsResource().getBodySegmentExercises("demo-user"));
    ASSERT_FALSE(segments.empty());
    for (const BodySegmentExercise &segment : segments)
        for (const PrescribedExercise &exercise : segment.prescribedExercises) {
            const auto alone = run(api->prescriptionsResource().getPrescribedExercise(exercise.id));
            ASSERT_TRUE(alone.has_value());
            EXPECT_EQ(*alone, exercise);
            EXPECT_FALSE(exercise.exerciseCues.empty());
        }
    EXPECT_FALSE(run(api->prescriptionsResource().getPrescribedExercise(4242)).has_value());
}

TEST_F(VoqaApiRoundTripTest, ReliefWalksToItsEnd) {
    Json answers = Json::object();
    ReliefResponse response = run(api->reliefResource().nextPage(answers, 0, 1));
    int steps = 0;
    while (response.nodeId && steps++ < 10) {
        ASSERT_TRUE(response.page.has_value());
        if (response.page->type == PageType::assessment)
            answers[std::to_string(response.page->id)] = "better";
        response = run(api->reliefResource().nextPage(answers, *response.nodeId, 1));
    }
    EXPECT_FALSE(response.nodeId.has_value());
    EXPECT_FALSE(response.page.has_value());
    EXPECT_GE(steps, 2);
}
