/*
 * Tests the session builder's providers against a fake repository supplied by the fixture. The
 * fake records each call and can fail or stall chosen operations. The input controller turns the
 * template attributes and equipment it fetches into four questions, toggles answers, and derives
 * the query parameters and a validity flag. The loading controller waits a minimum time and then
 * asks for a workout, using either the builder's query or a selected template id. The fixture's
 * container, hold() and advance() control which providers stay alive and how much time passes, and
 * the subscriptions held by the fixture keep the input and validity providers built between reads.
 */
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"

#include "workout_state_fixture.h"

#include <gtest/gtest.h>

using namespace voqa;
using namespace voqa::workout;

namespace {

using Questions = std::vector<WorkoutQuestion>;

class BuildrSessionTest : public test::WorkoutStateFixture {
protected:
    // Reads the questions' async state and records a failure when it holds no value, returning an
    // empty list so the test can report more.
    Questions questions() {
        const auto value = container.read(buildrSessionInputControllerProvider);
        EXPECT_TRUE(value.hasValue()) << value.errorText();
        return value.hasValue() ? *value.valueOrNull() : Questions{};
    }
    std::shared_ptr<BuildrSessionInputController> input() {
        return container.notifier(buildrSessionInputControllerProvider);
    }
    // Taps the answer with `answerId` of question `questionId`, as its button does.
    void toggle(std::int64_t questionId, std::int64_t answerId) {
        // Searches the current questions for the pair; a match passes the question's own
        // multipleChoice flag, and no match records a failure that prints every question.
        for (const WorkoutQuestion &q : questions())
            for (const QuestionAnswer &a : q.answers)
                if (q.id == questionId && a.id == answerId)
                    return input()->toggleAnswer(a, q.multipleChoice);
        ADD_FAILURE() << "no answer " << answerId << " in question " << questionId << ": "
                      << testing::PrintToString(questions());
    }
    // Uses questionId as a list position, which relies on question ids being 0 to 3 in order; at()
    // throws for any other id.
    std::vector<std::int64_t> selectedIds(std::int64_t questionId) {
        std::vector<std::int64_t> ids;
        const Questions all = questions();
        for (const QuestionAnswer &a : all.at(std::size_t(questionId)).answers)
            if (a.selected)
                ids.push_back(a.id);
        return ids;
    }
    bool valid() { return container.read(validWorkoutBuildrProvider); }

    // These subscriptions keep the builder's providers alive across reads;
    // TemplatePathWithNoBuilderOpenStillGenerates releases them to let the providers be disposed.
    state::Subscription inputHeld = hold(buildrSessionInputControllerProvider);
    state::Subscription validHeld = hold(validWorkoutBuildrProvider);
};

struct Answer {
    std::int64_t id;
    std::string description;
    std::string value;
};

// Attributes are fetched before equipment. Question ids are their positions 0 to 3, and every
// answer carries its question's id. Equipment answers keep their catalogue ids 3, 9 and 12, while
// the other answers count from 0.
TEST_F(BuildrSessionTest, FourQuestionsComeFromTheAttributesThenTheEquipment) {
    EXPECT_EQ(repository->calls, (std::vector<std::string>{"fetchTemplateAttributes", "fetchEquipment"}));
    struct Expected {
        const char *question;
        const char *type;
        const char *icon;
        bool multipleChoice;
        std::vector<Answer> answers;
    } expected[] = {
        {"Select the length of your session:",
         "Time",
         "assets/clock_icon.svg",
         false,
         {{0, "15 min", "15"}, {1, "30 min", "30"}, {2, "45 min", "45"}}},
        {"Select the equipment available to you.",
         "Equipment",
         "assets/weight_icon.svg",
         true,
         {{3, "Kettlebell", "Kettlebell"}, {9, "Bench", "Bench"}, {12, "Band", "Band"}}},
        {"Choose what area to work on this session:",
         "Body Area",
         "assets/icon_body.svg",
         false,
         {{0, "Upper Body", "Upper Body"}, {1, "Core", "Core"}}},
        {"Choose what area to work on this session:",
         "Focus",
         "assets/type_icon.svg",
         false,
         {{0, "Strength", "Strength"}, {1, "Cardio", "Cardio"}}},
    };
    const Questions got = questions();
    ASSERT_EQ(got.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].type);
        const WorkoutQuestion &q = got[i];
        EXPECT_EQ(q.id, std::int64_t(i));
        EXPECT_EQ(q.question, expected[i].question);
        EXPECT_EQ(q.type, expected[i].type);
        EXPECT_EQ(q.icon, expected[i].icon);
        EXPECT_EQ(q.multipleChoice, expected[i].multipleChoice);
        EXPECT_FALSE(q.expanded);
        EXPECT_EQ(q.answersSelected, "");
        ASSERT_EQ(q.answers.size(), expected[i].answers.size());
        for (std::size_t j = 0; j < q.answers.size(); ++j) {
            const QuestionAnswer &a = q.answers[j];
            EXPECT_EQ(a.id, expected[i].answers[j].id);
            EXPECT_EQ(a.questionId, q.id);
            EXPECT_EQ(a.description, expected[i].answers[j].description);
            EXPECT_EQ(a.value, expected[i].answers[j].value);
            EXPECT_FALSE(a.selected);
        }
    }
}

TEST_F(BuildrSessionTest, EmptyEquipmentCatalogueGivesAQuestionWithoutAnswers) {
    // Clearing the catalogue and invalidating rebuilds the questions from the repository; settle
    // lets the asynchronous rebuild finish before reading.
    repository->equipment.clear();
    container.invalidate(buildrSessionInputControllerProvider);
    test::settle();
    ASSERT_EQ(questions().size(), 4u);
    EXPECT_TRUE(questions()[1].answers.empty());
    // A length is all that can be chosen then: never enough to build.
    toggle(0, 1);
    EXPECT_FALSE(valid());
}

// A single-choice tap replaces the earlier answer, and tapping the selected one clears it.
// Multiple choice keeps the answers in list order, not tap order, and joins their descriptions
// with newlines. Other questions stay exactly equal, and expanded stays false.
TEST_F(BuildrSessionTest, SingleChoiceKeepsOneAnswerMultipleChoiceKeepsListOrder) {
    struct Step {
        std::int64_t question;
        std::int64_t answer;
        std::vector<std::int64_t> selected;
        const char *summary;
    } steps[] = {
        {0, 1, {1}, "30 min"},
        {0, 2, {2}, "45 min"},
        {0, 2, {}, ""},
        {1, 9, {9}, "Bench"},
        {1, 3, {3, 9}, "Kettlebell\nBench"},
        {1, 12, {3, 9, 12}, "Kettlebell\nBench\nBand"},
        {1, 9, {3, 12}, "Kettlebell\nBand"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << "question " << s.question << " answer " << s.answer);
        const Questions before = questions();
        toggle(s.question, s.answer);
        EXPECT_EQ(selectedIds(s.question), s.selected);
        EXPECT_EQ(questions()[std::size_t(s.question)].answersSelected, s.summary);
        EXPECT_FALSE(questions()[std::size_t(s.question)].expanded);
        for (std::size_t i = 0; i < 4; ++i)
            if (std::int64_t(i) != s.question) {
                EXPECT_EQ(questions()[i], before[i]) << "question " << i << " changed";
            }
    }

    // An answer of no question leaves the list as it was.
    const Questions before = questions();
    input()->toggleAnswer(QuestionAnswer{1, 7, "x", "x", false}, false);
    EXPECT_EQ(questions(), before);
}

// Each case starts from fresh questions by invalidating them. In these cases the flag is true only
// when both a length and some equipment are chosen. selected() lists duration, area_of_body and
// modality in that fixed order whatever the tap order. Equipment becomes "available_equipment[id]"
// = id in list order.
TEST_F(BuildrSessionTest, QueryAndValidityFollowTheSelection) {
    using Query = http::QueryParameters;
    struct Case {
        const char *name;
        std::vector<std::pair<std::int64_t, std::int64_t>> taps;
        bool valid;
        Query selected;
        Query equipment;
    } cases[] = {
        {"nothing", {}, false, {}, {}},
        {"one of each",
         {{0, 1}, {1, 12}, {2, 0}, {3, 0}},
         true,
         {{"duration", "30"}, {"area_of_body", "Upper Body"}, {"modality", "Strength"}},
         {{"available_equipment[12]", "12"}}},
        {"a length and three pieces",
         {{0, 1}, {1, 12}, {1, 3}, {1, 9}},
         true,
         {{"duration", "30"}},
         {{"available_equipment[3]", "3"},
          {"available_equipment[9]", "9"},
          {"available_equipment[12]", "12"}}},
        {"three pieces only",
         {{1, 3}, {1, 9}, {1, 12}},
         false,
         {},
         {{"available_equipment[3]", "3"},
          {"available_equipment[9]", "9"},
          {"available_equipment[12]", "12"}}},
        {"focus before area",
         {{3, 1}, {2, 1}},
         false,
         {{"area_of_body", "Core"}, {"modality", "Cardio"}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        container.invalidate(buildrSessionInputControllerProvider);
        test::settle();
        for (const auto &[question, answer] : c.taps)
            toggle(question, answer);
        EXPECT_EQ(valid(), c.valid);
        EXPECT_EQ(input()->selected(), c.selected);
        EXPECT_EQ(input()->selectedEquipment(), c.equipment);
    }
}

// While the attributes fetch is stalled the questions are still loading, yet the validity provider
// reads true. A toggle then has no questions to act on. releaseStalled and settle let the fetch
// end before the test finishes.
TEST_F(BuildrSessionTest, ValidWhileTheQuestionsLoadForTheFirstTime) {
    repository->stalled = {"fetchTemplateAttributes"};
    // A second container sharing the fixture's repository, so the stalled operation applies from
    // its very first read.
    state::Container fresh{
        {workoutRepositoryProvider.overrideWithValue(std::shared_ptr<IWorkoutRepository>(repository))}};
    auto held = fresh.listen(validWorkoutBuildrProvider, [](const bool *, const bool &) {});
    EXPECT_TRUE(fresh.read(buildrSessionInputControllerProvider).isLoading());
    EXPECT_TRUE(fresh.read(validWorkoutBuildrProvider));
    // Nothing to toggle yet: the state stays a first load.
    fresh.notifier(buildrSessionInputControllerProvider)
        ->toggleAnswer(QuestionAnswer{0, 0, "15 min", "15"}, false);
    EXPECT_FALSE(fresh.read(buildrSessionInputControllerProvider).hasValue());
    repository->releaseStalled();
    test::settle();
}

TEST_F(BuildrSessionTest, AFailedFetchFailsTheQuestionsAndEveryReadOfThem) {
    for (const char *operation : {"fetchTemplateAttributes", "fetchEquipment"}) {
        SCOPED_TRACE(operation);
        // Clearing the calls makes the count below cover only this rebuild.
        repository->calls.clear();
        // Whichever fetch fails turns the questions into an error with the text "Exception: Error
        // <operation>". Every later toggle, query and validity read rethrows it.
        repository->failing = {operation};
        container.invalidate(buildrSessionInputControllerProvider);
        test::settle();
        const auto state = container.read(buildrSessionInputControllerProvider);
        EXPECT_EQ(state::AsyncState::of(state), state::AsyncState::Error);
        EXPECT_EQ(state.errorText(), std::string("Exception: Error ") + operation);
        EXPECT_THROW(input()->toggleAnswer(QuestionAnswer{0, 0, "15 min", "15"}, false), voqa::Exception);
        EXPECT_THROW(input()->selected(), voqa::Exception);
        EXPECT_THROW(input()->selectedEquipment(), voqa::Exception);
        EXPECT_THROW(container.read(validWorkoutBuildrProvider), voqa::Exception);
        // The attributes come first; when they fail the equipment is not asked for.
        EXPECT_EQ(repository->count("fetchEquipment"), std::string(operation) == "fetchEquipment" ? 1 : 0);
    }
}

// The fake's workout gets id 77 so that tests can tell a generated workout from one built earlier.
class SessionGenerationTest : public BuildrSessionTest {
protected:
    void SetUp() override {
        BuildrSessionTest::SetUp();
        repository->workout.id = 77;
        repository->workout.workoutTemplateBody.workoutName = "generated";
    }
    state::AsyncValue<Workout> generation() { return container.read(buildrSessionLoadingControllerProvider); }
    // rfind at position 0 is a prefix test, so both getWorkout and getWorkoutFromAttributes calls
    // are kept.
    std::vector<std::string> generationCalls() const {
        std::vector<std::string> out;
        for (const auto &call : repository->calls)
            if (call.rfind("getWorkout", 0) == 0)
                out.push_back(call);
        return out;
    }
};

// With an empty user, the query carries "user_id=" with nothing after it. One millisecond before
// kGenerationMinimumMs nothing has been asked and the state is Loading. The query then lists the
// chosen attributes, the user and the equipment in list order, so 3 comes before 9 although 9 was
// tapped first.
TEST_F(SessionGenerationTest, BuilderAnswersBecomeTheQueryAfterTheMinimumWait) {
    setUser("");
    toggle(0, 1); // 30 min
    toggle(2, 0); // Upper Body
    toggle(3, 0); // Strength
    toggle(1, 9);
    toggle(1, 3);
    auto held = hold(buildrSessionLoadingControllerProvider);
    advance(kGenerationMinimumMs - 1);
    EXPECT_TRUE(generationCalls().empty()) << "asked before the minimum time";
    EXPECT_EQ(state::AsyncState::of(generation()), state::AsyncState::Loading);
    advance(1);
    EXPECT_EQ(generationCalls(),
              std::vector<std::string>{
                  "getWorkoutFromAttributes duration=30&area_of_body=Upper Body&modality=Strength"
                  "&user_id=&available_equipment[3]=3&available_equipment[9]=9"});
    ASSERT_EQ(state::AsyncState::of(generation()), state::AsyncState::Data);
    EXPECT_EQ(generation().valueOrNull()->id, 77);

    // The builder's answers were cleared for the next visit: fetched again, nothing selected.
    EXPECT_EQ(repository->count("fetchTemplateAttributes"), 2);
    for (const WorkoutQuestion &q : questions())
        EXPECT_EQ(q.answersSelected, "") << q.type;
    EXPECT_FALSE(valid());
}

// Unanswered questions add no key, so only the fixture's user u1 and the two pieces of equipment,
// in list order, remain.
TEST_F(SessionGenerationTest, QueryHoldsOnlyWhatWasAnswered) {
    toggle(1, 12);
    toggle(1, 3);
    auto held = hold(buildrSessionLoadingControllerProvider);
    advance(kGenerationMinimumMs);
    EXPECT_EQ(generationCalls(),
              std::vector<std::string>{"getWorkoutFromAttributes user_id=u1"
                                       "&available_equipment[3]=3&available_equipment[12]=12"});
}

// A selected template id takes over: the request is getWorkout with the user and the id, and the
// builder's 30 min answer plays no part.
TEST_F(SessionGenerationTest, ChosenTemplateIsGeneratedWithoutTheBuilderQuery) {
    toggle(0, 1);
    container.notifier(selectedWorkoutIdProvider)->setId(7);
    auto held = hold(buildrSessionLoadingControllerProvider);
    advance(kGenerationMinimumMs);
    EXPECT_EQ(generationCalls(), std::vector<std::string>{"getWorkout u1 7"});
    EXPECT_EQ(state::AsyncState::of(generation()), state::AsyncState::Data);

    // The id outlives the pages; an invalidation sets it back to none.
    EXPECT_EQ(container.read(selectedWorkoutIdProvider), std::optional<std::int64_t>(7));
    container.invalidate(selectedWorkoutIdProvider);
    EXPECT_EQ(container.read(selectedWorkoutIdProvider), std::nullopt);
}

TEST_F(SessionGenerationTest, TemplatePathWithNoBuilderOpenStillGenerates) {
    // Only the loading page holds anything: reading the builder's state creates it, with no answers.
    inputHeld = {};
    validHeld = {};
    test::settle();
    // With no subscription left and a settle, the input provider is gone, so the loading
    // controller must create it itself.
    ASSERT_FALSE(container.exists(buildrSessionInputControllerProvider));
    container.notifier(selectedWorkoutIdProvider)->setId(42);
    auto held = hold(buildrSessionLoadingControllerProvider);
    advance(kGenerationMinimumMs);
    EXPECT_EQ(generationCalls(), std::vector<std::string>{"getWorkout u1 42"});
    EXPECT_EQ(state::AsyncState::of(generation()), state::AsyncState::Data);
}

TEST_F(SessionGenerationTest, FailureIsAnErrorAfterTheAnswersWereCleared) {
    // For either path the generation ends in an error that carries the operation's name, and the
    // builder's answers are cleared anyway.
    for (const char *operation : {"getWorkoutFromAttributes", "getWorkout"}) {
        SCOPED_TRACE(operation);
        repository->failing = {operation};
        if (std::string(operation) == "getWorkout")
            container.notifier(selectedWorkoutIdProvider)->setId(5);
        toggle(0, 0);
        auto held = hold(buildrSessionLoadingControllerProvider);
        advance(kGenerationMinimumMs);
        EXPECT_EQ(state::AsyncState::of(generation()), state::AsyncState::Error);
        EXPECT_EQ(generation().errorText(), std::string("Exception: Error ") + operation);
        EXPECT_EQ(questions()[0].answersSelected, "");
        // Releasing the hold and settling disposes the loading controller, so the next operation
        // starts a new generation.
        held = {};
        test::settle();
    }
}

// A new id while the first workout is shown leaves the state loading but still holding workout 77.
// Changing the user 1000 ms into that wait starts the wait again, so the only calls are "u1 1" and
// "u2 2".
TEST_F(SessionGenerationTest, ChangedTemplateOrUserRegeneratesAndOnlyTheNewestCounts) {
    container.notifier(selectedWorkoutIdProvider)->setId(1);
    auto held = hold(buildrSessionLoadingControllerProvider);
    advance(kGenerationMinimumMs);
    ASSERT_EQ(state::AsyncState::of(generation()), state::AsyncState::Data);

    // A new id while the first is shown: the old workout stays available while the new one loads.
    repository->workout.id = 78;
    container.notifier(selectedWorkoutIdProvider)->setId(2);
    EXPECT_TRUE(generation().isLoading());
    ASSERT_TRUE(generation().hasValue());
    EXPECT_EQ(generation().valueOrNull()->id, 77);
    // Changed again during the wait: the superseded build asks nothing.
    advance(1000);
    setUser("u2");
    advance(kGenerationMinimumMs);
    EXPECT_EQ(generationCalls(), (std::vector<std::string>{"getWorkout u1 1", "getWorkout u2 2"}));
    EXPECT_EQ(generation().valueOrNull()->id, 78);
}

// The loading page leaves 500 ms into the wait. After a settle the controller is gone, no request
// follows even after the full wait, and the builder's 30 min answer is not cleared.
TEST_F(SessionGenerationTest, LoadingPageGoneBeforeTheWaitEndsAsksNothing) {
    toggle(0, 1);
    {
        auto held = hold(buildrSessionLoadingControllerProvider);
        advance(500);
    }
    test::settle();
    EXPECT_FALSE(container.exists(buildrSessionLoadingControllerProvider));
    advance(kGenerationMinimumMs);
    EXPECT_TRUE(generationCalls().empty());
    EXPECT_EQ(questions()[0].answersSelected, "30 min");
}

} // namespace
