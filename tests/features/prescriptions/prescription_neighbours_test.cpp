/*
 * Tests the next and previous prescription providers, which answer, for a position made of an
 * exercise id and an optional global index, the neighbouring exercise in list order across
 * segments. The table test builds a container per case with an overridden list and reads both
 * providers, and named() checks that each answer's index and exercise agree. The fixture tests run
 * a ModuleSession against a fake backend. They check the answers while the list loads, fails,
 * refreshes or changes user, and that reading a neighbour starts the list and both are dropped
 * when nobody holds them.
 */
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"

#include "fake_backend.h"
#include "list_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace voqa {
namespace {

using test::FakeBackend;
using test::Json;
using test::ModuleSession;
using Segments = std::vector<api::BodySegmentExercise>;

// Ids are 64-bit: the id of an index near INT_MAX must not overflow int arithmetic.
constexpr std::int64_t kFirstId = 100;

// Segments of the given sizes; the exercise at global index p has the id kFirstId + p.
Segments segmentsOf(const std::vector<int> &sizes) {
    Segments segments;
    std::int64_t next = kFirstId;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        api::BodySegmentExercise segment;
        // Segment ids start at 1 while exercise ids run on across segments: sizes {2, 3} give ids
        // 100..101 in segment 1 and 102..104 in segment 2.
        segment.bodySegmentId = std::int64_t(s + 1);
        segment.label = "segment " + std::to_string(s + 1);
        for (int e = 0; e < sizes[s]; ++e) {
            api::PrescribedExercise exercise;
            exercise.id = next++;
            exercise.name = "exercise " + std::to_string(exercise.id);
            segment.prescribedExercises.push_back(exercise);
        }
        segments.push_back(segment);
    }
    return segments;
}

// Takes the segments by value, so the coroutine frame holds its own copy after the caller's vector
// is gone.
QCoro::Task<Segments> given(Segments segments) {
    co_return segments;
}

// The exercise a neighbour record names, as the global index it should have; -1 for none. Fails when
// only one of the two fields is set.
template <typename Record> int named(const Record &record) {
    // The structured binding requires the record to decompose into exactly two members, the index
    // first and the exercise second.
    const auto &[index, exercise] = record;
    EXPECT_EQ(index.has_value(), exercise.has_value()) << "both fields set or neither";
    if (!index || !exercise)
        return -1;
    // An index of 3 must carry the exercise with id 103, since segmentsOf numbers ids on from
    // kFirstId.
    EXPECT_EQ(exercise->id, kFirstId + *index) << "the exercise at that global index";
    return *index;
}

TEST(PrescriptionNeighbours, WalkTheSegmentsInListOrder) {
    struct Case {
        std::vector<int> sizes;
        std::optional<int> index;
        int next;     // -1: none
        int previous; // -1: none
    };
    // Each row gives the segment sizes, the player's index, then the expected next and previous
    // global indexes. Next wraps from the last to the first but previous stops at the first. An
    // index outside 0..count-1, or no index, gives no neighbour either way.
    const std::vector<Case> cases{
        {{5}, 4, 0, 3},    // the last wraps to the first
        {{5}, 2, 3, 1},    //
        {{5}, 0, 1, -1},   // nothing before the first
        {{5}, 3, 4, 2},    //
        {{1}, 0, 0, -1},   // a single exercise follows itself
        {{2, 3}, 1, 2, 0}, // into the next segment
        {{2, 3}, 2, 3, 1}, // back into the previous segment
        {{2, 3}, 4, 0, 3},
        {{0, 2, 0, 1}, 1, 2, 0}, // empty segments take no index
        {{0, 2, 0, 1}, 2, 0, 1},
        {{}, 0, -1, -1},                // no prescriptions at all
        {{0, 0}, 0, -1, -1},            //
        {{2, 3}, 5, -1, -1},            // past the end: the list changed since the player opened
        {{2, 3}, INT_MAX, -1, -1},      //
        {{2, 3}, -1, -1, -1},           //
        {{2, 3}, std::nullopt, -1, -1}, // a player not opened from the list
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.sizes) + " index " + testing::PrintToString(c.index));
        const Segments segments = segmentsOf(c.sizes);
        // A fresh container for each case, so no list or neighbour from the previous case is
        // reused.
        state::Container container(
            {prescriptionsProvider.overrideWith([segments](state::Ref &) { return given(segments); })});
        // Holds the list as a list page would, keeping it alive while it loads and while the
        // neighbours are read.
        auto page = container.listen(prescriptionsProvider, [](const auto *, const auto &) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return container.read(prescriptionsProvider).hasValue(); }, 5000));

        // The id matches the index as the list numbers it, kFirstId + index, or kFirstId when
        // there is no index.
        const PrescriptionPosition position{kFirstId + c.index.value_or(0), c.index};
        EXPECT_EQ(named(container.read(nextPrescriptionProvider(position))), c.next);
        EXPECT_EQ(named(container.read(previousPrescriptionProvider(position))), c.previous);
        // The exercise id keys the member only; the answer is the index's.
        const PrescriptionPosition otherId{7, c.index};
        EXPECT_EQ(container.read(nextPrescriptionProvider(otherId)),
                  container.read(nextPrescriptionProvider(position)));
        EXPECT_EQ(container.read(previousPrescriptionProvider(otherId)),
                  container.read(previousPrescriptionProvider(position)));
    }
}

class HeldNeighbourTest : public ::testing::Test {
protected:
    void SetUp() override { module.configure({.apiBaseUrl = backend.baseUrl()}); }
    static Json segmentWith(std::vector<std::int64_t> ids) {
        Json exercises = Json::array();
        for (std::int64_t id : ids)
            exercises.push_back(test::exerciseJson(id));
        return test::segmentJson(1, exercises);
    }
    // Returns only the next exercise's id, after checking that its index and exercise are both set
    // or both empty.
    std::optional<std::int64_t> nextId(const PrescriptionPosition &position) {
        const auto record = module.container.read(nextPrescriptionProvider(position));
        EXPECT_EQ(record.nextIndex.has_value(), record.nextPrescribedExercise.has_value());
        if (!record.nextPrescribedExercise)
            return std::nullopt;
        return record.nextPrescribedExercise->id;
    }

    FakeBackend backend;
    ModuleSession module;
};

TEST_F(HeldNeighbourTest, NoneWhileTheListLoadsOrFailed) {
    const char *path = "/api/v1/body_segments/body_segment_exercises";
    // One pass with a list request that never answers and one with a 500, each in its own session,
    // so the first pass's list does not carry over.
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "loading");
        ModuleSession session;
        session.configure({.apiBaseUrl = backend.baseUrl()});
        test::CannedResponse answer = fails ? FakeBackend::status(500) : test::CannedResponse{.stall = true};
        backend.on("GET", path, {answer});
        const PrescriptionPosition position{11, 0};
        // Both providers are held, so they stay alive and subscribed while the list is pending or
        // has failed.
        auto next = session.hold(nextPrescriptionProvider(position));
        auto previous = session.hold(previousPrescriptionProvider({12, 1}));
        if (fails) {
            EXPECT_TRUE(session.settled(prescriptionsProvider).hasError());
        } else {
            EXPECT_TRUE(session.container.read(prescriptionsProvider).isLoading());
        }
        // A default-constructed record, with both fields empty, is the answer for no neighbour.
        EXPECT_EQ(session.container.read(nextPrescriptionProvider(position)), NextPrescription{});
        EXPECT_EQ(session.container.read(previousPrescriptionProvider({12, 1})), PreviousPrescription{});
    }
}

TEST_F(HeldNeighbourTest, ReadingOneStartsTheListAndAnswersNoneMeanwhile) {
    backend.onResult("GET", "/api/v1/body_segments/body_segment_exercises",
                     Json::array({segmentWith({11, 12})}));
    // The first read comes before any reply is processed, so it answers none, yet the read has
    // already created the list provider.
    EXPECT_EQ(nextId({11, 0}), std::nullopt);
    EXPECT_TRUE(module.container.exists(prescriptionsProvider));
    test::settle();
    // After settling, with nothing holding the neighbour, both it and the list it started are
    // disposed.
    EXPECT_FALSE(module.container.exists(nextPrescriptionProvider({11, 0}))) << "nobody holds it";
    EXPECT_FALSE(module.container.exists(prescriptionsProvider));
}

TEST_F(HeldNeighbourTest, FollowsTheListItWatches) {
    backend.on("GET", "/api/v1/body_segments/body_segment_exercises",
               {FakeBackend::ok(Json::array({segmentWith({11, 12})})),
                FakeBackend::ok(Json::array({segmentWith({21, 22, 23})}))});
    const PrescriptionPosition position{12, 1};
    // Held for the whole test, so the provider keeps watching the list through the refresh and the
    // change of user.
    auto player = module.hold(nextPrescriptionProvider(position));
    EXPECT_TRUE(module.container.exists(nextPrescriptionProvider(position)));
    // Providers are keyed by the whole position: the same id with no index, or another id with the
    // same index, are separate members that were never created.
    EXPECT_FALSE(module.container.exists(nextPrescriptionProvider({12, std::nullopt})));
    EXPECT_FALSE(module.container.exists(nextPrescriptionProvider({13, 1})));
    EXPECT_EQ(nextId(position), std::nullopt);
    module.settled(prescriptionsProvider);
    // With ids 11 and 12 at indexes 0 and 1, index 1 is the last, so next wraps to index 0, id 11.
    EXPECT_EQ(nextId(position), 11) << "the second of two wraps to the first";

    // Invalidating refetches from the backend's second canned list; until that reply settles, the
    // old list, and so 11, still answers.
    module.container.invalidate(prescriptionsProvider);
    EXPECT_EQ(nextId(position), 11) << "a refresh keeps the list, and so the neighbour";

    module.settled(prescriptionsProvider);
    // Changing the user reloads the list, so the neighbour reads none until the new list arrives.
    module.configure({.apiBaseUrl = backend.baseUrl(), .userId = "user-2"});
    EXPECT_EQ(nextId(position), std::nullopt) << "another user's list is loading";
    module.settled(prescriptionsProvider);
    // In the second list (21, 22, 23), index 1 holds 22, so next is 23.
    EXPECT_EQ(nextId(position), 23);
}

} // namespace
} // namespace voqa
