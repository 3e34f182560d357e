/*
 * Checks the assessment and prescription list providers against a running sandbox server through a
 * ModuleSession. Each test first points the module at the sandbox with `configure`, holds a
 * provider so it stays subscribed, and waits for it to settle with `settled`. The first test
 * submits an answer through the repository, invalidates the list, and checks the completion marks
 * before and after a switch of user. The second test reads the next and previous prescription
 * providers at chosen positions of the served list.
 */
#include "voqa_components/common_widgets/prescription/providers/prescriptions_providers.h"
#include "voqa_components/shared/assessments/assessments_provider.h"

#include "sandbox_server.h"
#include "voqa_components/services/api_providers.h"

#include "list_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace voqa {
namespace {

using test::ModuleSession;

class SandboxListsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.listening()); }

    // An empty `apiKey` selects the sandbox's own key, so this helper always sends some key;
    // `userId` is moved into the configuration.
    void configure(std::string userId, std::string apiKey = {}) {
        module.configure({.apiKey = apiKey.empty() ? sandbox.apiKey() : apiKey,
                          .apiBaseUrl = sandbox.baseUrl(),
                          .userId = std::move(userId)});
    }

    // Each entry's completion is expected exactly when it holds one of `answered`.
    static void expectCompleted(const std::vector<AssessmentCategory> &categories,
                                const std::set<std::int64_t> &answered) {
        for (const AssessmentCategory &category : categories) {
            for (const AssessmentInfo &entry : category.assessmentInfos) {
                // An entry counts as answered when its own id, if it has one, is in `answered`, or
                // when any of its member assessments' ids is; with an empty set every entry must
                // read as not completed.
                bool holds = entry.assessmentId && answered.count(*entry.assessmentId);
                for (const api::Assessment &member : entry.assessments)
                    holds = holds || answered.count(member.id);
                EXPECT_EQ(entry.completed, holds) << category.name << " / " << entry.name;
            }
        }
    }

    test::SandboxServer sandbox;
    ModuleSession module;
};

TEST_F(SandboxListsTest, ASubmissionRefreshesTheMarksAndAnotherUserReloadsTheList) {
    using Kind = state::AsyncValue<std::vector<AssessmentCategory>>::Kind;
    configure("list-provider-user");
    // `page` keeps the hold for the whole test, so the invalidations below reload a held provider.
    auto page = module.hold(assessmentsProvider);
    const auto first = module.settled(assessmentsProvider);
    ASSERT_TRUE(first.hasValue()) << first.errorText();
    ASSERT_FALSE(first.requireValue().empty());
    expectCompleted(first.requireValue(), {});

    const AssessmentInfo &entry = first.requireValue().front().assessmentInfos.front();
    // Uses the same id that `expectCompleted` looks at: the entry's own id when present, otherwise
    // its first member's id.
    const std::int64_t answered = entry.assessmentId ? *entry.assessmentId : entry.assessments.front().id;
    json::Json answers = json::Json::object();
    // The answer body maps the id, as a decimal string, to the value "full".
    answers[std::to_string(answered)] = "full";
    ASSERT_TRUE(test::await(module.container.read(assessmentsRepositoryProvider)
                                ->submitAssessmentValue("list-provider-user", answers)));
    // Right after invalidation the read still reports Data, so the previous list stays visible
    // until the reload settles.
    module.container.invalidate(assessmentsProvider);
    EXPECT_EQ(module.container.read(assessmentsProvider).kind(), Kind::Data)
        << "the old marks stay meanwhile";
    const auto refreshed = module.settled(assessmentsProvider);
    ASSERT_TRUE(refreshed.hasValue()) << refreshed.errorText();
    expectCompleted(refreshed.requireValue(), {answered});

    configure("demo-user"); // the fixtures' user with answers to 101 and 107
    // A change of user, unlike an invalidation, shows Loading instead of the first user's marks.
    EXPECT_EQ(module.container.read(assessmentsProvider).kind(), Kind::Loading);
    const auto other = module.settled(assessmentsProvider);
    ASSERT_TRUE(other.hasValue()) << other.errorText();
    expectCompleted(other.requireValue(), {101, 107});
}

TEST_F(SandboxListsTest, NeighboursWalkTheServedPrescriptions) {
    configure("demo-user");
    auto page = module.hold(prescriptionsProvider);
    const auto list = module.settled(prescriptionsProvider);
    ASSERT_TRUE(list.hasValue()) << list.errorText();
    // Flattens every segment's exercises in order, so a position in `ids` is the global index that
    // the providers take.
    std::vector<std::int64_t> ids;
    for (const auto &segment : list.requireValue())
        for (const auto &exercise : segment.prescribedExercises)
            ids.push_back(exercise.id);
    const auto &segments = list.requireValue();
    // The walk below needs a first segment of two exercises or more and another segment after it.
    ASSERT_GE(segments.size(), 2u);
    ASSERT_GE(segments[0].prescribedExercises.size(), 2u);
    // `last` is the global index of the final exercise and `endOfFirst` that of the first
    // segment's final one.
    const int last = int(ids.size()) - 1;
    const int endOfFirst = int(segments[0].prescribedExercises.size()) - 1;

    struct Case {
        int index;
        std::optional<int> next, previous;
    };
    for (const Case &c : std::vector<Case>{
             {0, 1, std::nullopt}, {endOfFirst, endOfFirst + 1, endOfFirst - 1}, {last, 0, last - 1}}) {
        SCOPED_TRACE(c.index);
        const PrescriptionPosition position{ids[c.index], c.index};
        const NextPrescription next = module.container.read(nextPrescriptionProvider(position));
        EXPECT_EQ(next.nextIndex, c.next);
        // Every case expects a next index, so the next exercise must be present before its id is
        // compared.
        ASSERT_TRUE(next.nextPrescribedExercise);
        EXPECT_EQ(next.nextPrescribedExercise->id, ids[*c.next]);
        const PreviousPrescription previous = module.container.read(previousPrescriptionProvider(position));
        EXPECT_EQ(previous.previousIndex, c.previous);
        EXPECT_EQ(previous.previousPrescribedExercise.has_value(), c.previous.has_value());
        // Both checks guard the dereference, so a missing previous exercise fails only the
        // expectation above and does not crash.
        if (c.previous && previous.previousPrescribedExercise) {
            EXPECT_EQ(previous.previousPrescribedExercise->id, ids[*c.previous]);
        }
    }
}

} // namespace
} // namespace voqa
