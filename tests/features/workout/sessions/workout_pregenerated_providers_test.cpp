/*
 * Tests the pregenerated workout controller against a fake repository that holds one recommended
 * template and four tagged ones. SetUp keeps the controller alive through a subscription and lets
 * it settle, so both backend requests have already run when a test starts. Host categories then
 * arrive through module keys updates, each followed by a settle. The cases cover the flat listing
 * without categories, grouping templates by shared tag, refetching on new categories, error
 * states, value semantics of the state, and the scope of the current mini workout provider.
 */
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"

#include "workout_state_fixture.h"

#include <gtest/gtest.h>

using namespace voqa;
using namespace voqa::workout;

namespace {

// Only the id and tags matter for matching; the name is derived from the id, so 41 becomes "T41",
// and the duration is fixed at 15.
WorkoutTemplate templateOf(std::int64_t id, std::vector<std::string> tags) {
    WorkoutTemplate t;
    t.id = id;
    t.name = "T" + std::to_string(id);
    t.duration = 15;
    t.tags = std::move(tags);
    return t;
}

std::vector<std::int64_t> idsOf(const std::vector<WorkoutTemplate> &templates) {
    std::vector<std::int64_t> ids;
    for (const auto &t : templates)
        ids.push_back(t.id);
    return ids;
}

class WorkoutPregeneratedTest : public test::WorkoutStateFixture {
protected:
    void SetUp() override {
        WorkoutStateFixture::SetUp();
        repository->recommended = {templateOf(41, {"recommended"})};
        repository->templates = {templateOf(1, {"core", "legs"}), templateOf(2, {"b"}), templateOf(3, {"a"}),
                                 templateOf(4, {"arms"})};
        // Without this subscription the controller would not be built, and
        // NewCategoriesAskTheBackendAgain could not expect two calls before its update.
        held = hold(workoutPregeneratedControllerProvider);
        test::settle();
    }
    void sendCategories(std::optional<Json> categories) {
        ModuleKeysUpdate update;
        update.userId = "u1";
        // An empty optional leaves workoutCategories unset, which is how a case sends no host
        // categories; otherwise the array elements are copied into a shared vector.
        if (categories)
            update.workoutCategories =
                std::make_shared<const std::vector<Json>>(categories->begin(), categories->end());
        container.notifier(moduleKeysManagerProvider)->updateModuleKeys(update);
        test::settle();
    }
    state::AsyncValue<WorkoutPregeneratedState> value() {
        return container.read(workoutPregeneratedControllerProvider);
    }
    WorkoutPregeneratedState data() {
        const auto v = value();
        EXPECT_EQ(state::AsyncState::of(v), state::AsyncState::Data) << v.errorText();
        // Falls back to an empty state so that a failed expectation is reported without
        // dereferencing a missing value.
        return v.hasValue() ? *v.valueOrNull() : WorkoutPregeneratedState{};
    }

    state::Subscription held;
};

TEST_F(WorkoutPregeneratedTest, WithoutHostCategoriesEveryTemplateIsListedInResponseOrder) {
    const WorkoutPregeneratedState s = data();
    EXPECT_EQ(idsOf(s.recommendedWorkouts), std::vector<std::int64_t>{41});
    EXPECT_EQ(idsOf(s.workouts), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(s.categoriesWithWorkouts.empty());
    // The recommended list first, one request after the other.
    EXPECT_EQ(repository->calls,
              (std::vector<std::string>{"getPregeneratedWorkouts recommended", "getPregeneratedWorkouts -"}));
}

TEST_F(WorkoutPregeneratedTest, HostCategoriesCollectTheTemplatesSharingATag) {
    sendCategories(Json::parse(R"([
        {"name": "Core", "tags": ["core"]},
        {"name": "Nothing", "tags": ["none"]},
        {"name": "Legs", "tags": ["legs"], "workout_templates": [
            {"id": 99, "name": "from host", "num_exercises": 1, "modality": "m", "duration": 5}]},
        {"name": "AB", "tags": ["a", "b"]}])"));
    const WorkoutPregeneratedState s = data();
    ASSERT_EQ(s.categoriesWithWorkouts.size(), 3u) << "a category without templates is dropped";
    struct Row {
        const char *name;
        std::vector<std::int64_t> ids;
    } rows[] = {{"Core", {1}}, {"Legs", {1}}, {"AB", {2, 3}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.categoriesWithWorkouts[i].name, rows[i].name);
        EXPECT_EQ(idsOf(s.categoriesWithWorkouts[i].workoutTemplates), rows[i].ids) << rows[i].name;
    }
    // Once categories are present, the flat list stays empty.
    EXPECT_TRUE(s.workouts.empty());
    EXPECT_EQ(idsOf(s.recommendedWorkouts), std::vector<std::int64_t>{41});
}

TEST_F(WorkoutPregeneratedTest, NewCategoriesAskTheBackendAgain) {
    ASSERT_EQ(repository->count("getPregeneratedWorkouts"), 2);
    sendCategories(Json::parse(R"([{"name": "Arms", "tags": ["arms"]}])"));
    // Each categories update runs both requests again, so the count goes from 2 to 4.
    EXPECT_EQ(repository->count("getPregeneratedWorkouts"), 4);
    EXPECT_EQ(idsOf(data().categoriesWithWorkouts.at(0).workoutTemplates), std::vector<std::int64_t>{4});
}

TEST_F(WorkoutPregeneratedTest, BadCategoriesOrAFailedRequestFailTheCatalogue) {
    struct Case {
        const char *name;
        std::optional<Json> categories;
        const char *failing;
    } cases[] = {
        {"category not an object", Json::parse(R"(["Core"])"), ""},
        {"category without a name", Json::parse(R"([{"tags": ["core"]}])"), ""},
        {"recommended list fails", std::nullopt, "getPregeneratedWorkouts"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        repository->failing = {c.failing};
        sendCategories(c.categories);
        // Invalidating forces a rebuild, so the last case, which sends no categories, still makes
        // fresh requests while the failing method is set.
        container.invalidate(workoutPregeneratedControllerProvider);
        test::settle();
        EXPECT_EQ(state::AsyncState::of(value()), state::AsyncState::Error);
    }
}

TEST_F(WorkoutPregeneratedTest, StateComparesDeeplyAndPrintsItsLists) {
    WorkoutPregeneratedState a{{templateOf(1, {})}, {}, {}};
    WorkoutPregeneratedState b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    b.recommendedWorkouts[0].name = "other";
    // Renaming a nested template breaks equality, which shows that the comparison reaches inside
    // the lists.
    EXPECT_NE(a, b);
    EXPECT_EQ(WorkoutPregeneratedState{}.toString(),
              "WorkoutPregeneratedState(recommendedWorkouts: [], categoriesWithWorkouts: [], workouts: [])");
}

TEST_F(WorkoutPregeneratedTest, ItemTemplateExistsOnlyInsideAnItemsScope) {
    EXPECT_THROW(container.read(currentMiniWorkoutProvider), UnimplementedError);
    // A child container that overrides the provider with a value supplies it and falls back to the
    // parent for everything else.
    state::Container item({currentMiniWorkoutProvider.overrideWithValue(templateOf(7, {}))}, &container);
    EXPECT_EQ(item.read(currentMiniWorkoutProvider).id, 7);
}

} // namespace
