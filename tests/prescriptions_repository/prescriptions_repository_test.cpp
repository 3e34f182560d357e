#include "prescriptions_repository/prescriptions_repository.h"

#include "fake_backend.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

using test::FakeBackend;
using test::Json;

class PrescriptionsRepositoryTest : public ::testing::Test {
protected:
    FakeBackend backend;
    PrescriptionsRepository repository{std::make_shared<api::VoqaApi>("key", backend.baseUrl())};
};

TEST_F(PrescriptionsRepositoryTest, SegmentsWithoutExercisesAreDroppedAndOrderKept) {
    backend.onResult(
        "GET", "/api/v1/body_segments/body_segment_exercises",
        Json::array({test::segmentJson(3, Json::array({test::exerciseJson(9), test::exerciseJson(4)})),
                     test::segmentJson(1, Json::array()),
                     test::segmentJson(2, Json::array({test::exerciseJson(5)}))}));
    const auto segments = test::awaitResult(repository.getBodySegmentExercises("u 1"));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].bodySegmentId, 3);
    EXPECT_EQ(segments[0].prescribedExercises.at(0).id, 9);
    EXPECT_EQ(segments[0].prescribedExercises.at(1).id, 4);
    EXPECT_EQ(segments[1].bodySegmentId, 2);
    EXPECT_EQ(segments[1], json::read<api::BodySegmentExercise>(
                               test::segmentJson(2, Json::array({test::exerciseJson(5)}))));
    EXPECT_EQ(
        backend.requestLines(),
        (QList<QByteArray>{
            "GET /api/v1/body_segments/body_segment_exercises?user_id=u%201&exclude_all_equipment=true"}));
}

TEST_F(PrescriptionsRepositoryTest, OnlyEmptySegmentsGiveAnEmptyList) {
    backend.onResult("GET", "/api/v1/body_segments/body_segment_exercises",
                     Json::array({test::segmentJson(1, Json::array()), test::segmentJson(2, Json::array())}));
    EXPECT_TRUE(test::awaitResult(repository.getBodySegmentExercises("u")).empty());
}

TEST_F(PrescriptionsRepositoryTest, GetPrescribedExerciseReturnsIt) {
    backend.onResult("GET", "/api/v1/partner_exercises/7", test::exerciseJson(7));
    EXPECT_EQ(test::awaitResult(repository.getPrescribedExercise(7)),
              json::read<api::PrescribedExercise>(test::exerciseJson(7)));
}

TEST_F(PrescriptionsRepositoryTest, BackendErrorsBecomeTheOperationsFailure) {
    for (int status : {404, 500, 201}) {
        backend.on("GET", "/api/v1/partner_exercises/7", {FakeBackend::status(status)});
        EXPECT_THROW(test::awaitResult(repository.getPrescribedExercise(7)), GetPrescribedExerciseFailure)
            << status;
    }
    backend.on("GET", "/api/v1/partner_exercises/7", {{200, R"({"result":[]})"}});
    EXPECT_THROW(test::awaitResult(repository.getPrescribedExercise(7)), GetPrescribedExerciseFailure);

    for (const test::CannedResponse &answer :
         {FakeBackend::status(500), FakeBackend::status(404), test::CannedResponse{200, "not json"}}) {
        backend.on("GET", "/api/v1/body_segments/body_segment_exercises", {answer});
        try {
            test::awaitResult(repository.getBodySegmentExercises("u"));
            ADD_FAILURE() << "no failure for " << answer.status;
        } catch (const GetBodySegmentExercisesFailure &failure) {
            EXPECT_EQ(
                test::nestedMessage(failure).rfind("GET /body_segments/body_segment_exercises returned", 0),
                0u);
        }
    }
}

TEST_F(PrescriptionsRepositoryTest, TransportFailuresPassThroughUnwrapped) {
    const PrescriptionsRepository refused(std::make_shared<api::VoqaApi>(
        "k", "http://127.0.0.1:" + std::to_string(test::LoopbackServer::closedPort())));
    EXPECT_THROW(test::awaitResult(refused.getPrescribedExercise(1)), http::ConnectionError);
    EXPECT_THROW(test::awaitResult(refused.getBodySegmentExercises("u")), http::ConnectionError);
}

} // namespace
} // namespace voqa
