/*
 * Tests the workout session controller. Each test builds a container whose loading controller
 * already holds a fixed workout, keeps the session provider alive with a listener, and then drives
 * the controller's methods. After each step it compares a one-line summary of the state. The tests
 * cover how blocks are flattened by their repetition count, the screens of the state machine and
 * moves back and next across blocks. They also cover repeated finish calls, the failure to build
 * when there is nothing to play, the restart after the provider is dropped, and the equality, hash
 * and text of the state values. The usage data's completed-workout counter shows that a completion
 * is counted once.
 */
#include <gtest/gtest.h>
#include <unordered_set>

#include "platform/state/container.h"
#include "session_fixtures.h"
#include "test_support.h"
#include "voqa_components/features/workout/session/workout_session_controller.h"
#include "voqa_components/persistence/usage_data.h"

using namespace voqa;
using namespace voqa::workout;
using workout_fixtures::block;
using workout_fixtures::workoutOf;

namespace {

// One session on a container whose loading controller holds `workout`; the session page's watch is
// played by a listener.
struct Session {
    // The loaded override makes the loading controller yield `workout` directly, so no generation
    // or waiting is involved.
    explicit Session(const Workout &workout) : container({workout_fixtures::loaded(workout)}) {
        // The listener keeps the session provider alive between reads; ReopeningStartsOver shows
        // that dropping it and settling removes the controller.
        sub = container.listen(workoutSessionControllerProvider, [](const auto *, const auto &) {});
    }
    WorkoutSessionState state() { return container.read(workoutSessionControllerProvider); }
    // The notifier is the live controller: tests call its screen methods and read its public
    // counters, which change with each move.
    std::shared_ptr<WorkoutSessionController> controller() {
        return container.notifier(workoutSessionControllerProvider);
    }
    // Read from the usage data manager, which a finished session increments; it shows whether
    // completion was counted and how many times.
    int completed() { return container.read(usageDataManagerProvider).workoutsCompleted; }

    state::Container container;
    state::Subscription sub;
};

// Turns each flattened exercise into "name@block", with "-" when it carries no block name; for
// example, a1 taken from block A gives "a1@A".
std::vector<std::string> names(const std::vector<WorkoutExercise> &list) {
    std::vector<std::string> out;
    for (const auto &e : list)
        out.push_back(e.exerciseData.name + "@" + e.blockName.value_or("-"));
    return out;
}

// Kind, 1-based exercise number and block number of a state, as one line for tables.
std::string summary(const WorkoutSessionState &s) {
    // `when` picks the lambda for the state's kind; the lambdas must follow its order of comingUp,
    // sessionComplete, showExercise, showPhase. For the first of five exercises with four to go in
    // A, the result is "exercise a1 1/5 togo 4 in A".
    return s.when(
        [](int, const WorkoutExercise &e, const Workout &, int k, int n) {
            return "comingUp " + e.exerciseData.name + " " + std::to_string(k) + "/" + std::to_string(n);
        },
        [](int, const Workout &, int n) { return "complete " + std::to_string(n); },
        [](const WorkoutExercise &e, const Workout &, int toGo, int k, int n, const std::string &bloc) {
            return "exercise " + e.exerciseData.name + " " + std::to_string(k) + "/" + std::to_string(n) +
                   " togo " + std::to_string(toGo) + " in " + bloc;
        },
        [](int seconds, int current, int total, const WorkoutBlock &b) {
            return "phase " + b.blockName + " " + std::to_string(current) + "/" + std::to_string(total) +
                   " " + std::to_string(seconds) + "s";
        });
}

// A repeats twice, B once, and C (zero) and D (negative) add nothing: the play list is a1 a2 a1 a2
// b1. That gives 5 exercises, while totalBlocks still counts all 4 blocks. movesToGo starts at 5 −
// 1 = 4, and the first screen is block A's phase screen at 5 s.
TEST(WorkoutSessionControllerTest, FlattensBlocksAndRepetitionsWithTheBlockNames) {
    Session s(workoutOf(
        {block("A", 2, {"a1", "a2"}), block("B", 1, {"b1"}), block("C", 0, {"c1"}), block("D", -1, {"d1"})}));
    EXPECT_EQ(summary(s.state()), "phase A 1/4 5s");
    auto c = s.controller();
    EXPECT_EQ(names(c->sessionExercises), (std::vector<std::string>{"a1@A", "a2@A", "a1@A", "a2@A", "b1@B"}));
    EXPECT_EQ(c->totalExercises, 5);
    EXPECT_EQ(c->totalBlocks, 4);
    EXPECT_EQ(c->currentNumberExercise, 1);
    EXPECT_EQ(c->movesToGo, 4);
    // Everything but the block name is the block's own exercise.
    WorkoutExercise a1 =
        workoutOf({block("A", 1, {"a1"})}).workoutTemplateBody.workoutBlocks[0].workoutExercises[0];
    // copyWith sets only blockName, so full equality checks that no other field changed during
    // flattening.
    EXPECT_EQ(c->sessionExercises[0], a1.copyWith({.blockName = std::string("A")}));
}

// Every move of the state machine through a repeated block and a second one, by next and by back.
TEST(WorkoutSessionControllerTest, WalksThePlayListScreenByScreen) {
    // A played twice plus B gives five exercises in two blocks, so counters read k/5 and phase
    // screens read k/2.
    Session s(workoutOf({block("A", 2, {"a1", "a2"}), block("B", 1, {"b1"})}));
    auto c = s.controller();
    using Op = void (WorkoutSessionController::*)();
    struct Step {
        Op op;
        const char *expected;
    };
    const Step steps[] = {
        {&WorkoutSessionController::showComingUp, "comingUp a1 1/5"},
        {&WorkoutSessionController::showPhase, "phase A 1/2 5s"}, // back on the first pause
        {&WorkoutSessionController::showComingUp, "comingUp a1 1/5"},
        {&WorkoutSessionController::showExercise, "exercise a1 1/5 togo 4 in A"},
        {&WorkoutSessionController::finishExercise, "comingUp a2 2/5"},
        {&WorkoutSessionController::setPreviousExercise, "exercise a1 1/5 togo 4 in A"},
        {&WorkoutSessionController::setNextExercise, "comingUp a2 2/5"},
        {&WorkoutSessionController::showExercise, "exercise a2 2/5 togo 3 in A"},
        {&WorkoutSessionController::finishExercise, "comingUp a1 3/5"}, // a repetition: no phase screen
        {&WorkoutSessionController::showExercise, "exercise a1 3/5 togo 2 in A"},
        {&WorkoutSessionController::finishExercise, "comingUp a2 4/5"},
        {&WorkoutSessionController::showExercise, "exercise a2 4/5 togo 1 in A"},
        {&WorkoutSessionController::finishExercise, "phase B 2/2 5s"},
        {&WorkoutSessionController::setPreviousExercise, "exercise a2 4/5 togo 1 in A"}, // back across blocks
        {&WorkoutSessionController::finishExercise, "phase B 2/2 5s"},
        {&WorkoutSessionController::showComingUp, "comingUp b1 5/5"},
        {&WorkoutSessionController::showExercise, "exercise b1 5/5 togo 0 in B"},
        {&WorkoutSessionController::setNextExercise, "exercise b1 5/5 togo 0 in B"}, // nothing after the last
        {&WorkoutSessionController::finishExercise, "complete 5"},
    };
    // Each row calls its method on the shared controller and checks the summary at once; EXPECT_EQ
    // keeps going after a mismatch, so later rows are still reported.
    for (const Step &step : steps) {
        ((*c).*step.op)();
        EXPECT_EQ(summary(s.state()), step.expected);
    }
    // Only the final finishExercise reached completion, and it was counted exactly once.
    EXPECT_EQ(s.completed(), 1);
}

// next from A's phase screen moves to a2, which needs no phase screen in the same block, and then
// to b1, which opens B's phase screen. back from there lands on a2's exercise screen and restores
// block 1.
TEST(WorkoutSessionControllerTest, GoingBackFromTheFirstBlockReturnsToBlockOne) {
    Session s(workoutOf({block("A", 1, {"a1", "a2"}), block("B", 1, {"b1"})}));
    auto c = s.controller();
    c->setPreviousExercise(); // nothing before the first
    EXPECT_EQ(summary(s.state()), "phase A 1/2 5s");
    c->setNextExercise();
    c->setNextExercise();
    EXPECT_EQ(summary(s.state()), "phase B 2/2 5s");
    c->setPreviousExercise();
    EXPECT_EQ(summary(s.state()), "exercise a2 2/3 togo 1 in A");
    EXPECT_EQ(c->currentBlock, 1);
    EXPECT_EQ(c->currentWorkoutBloc().blockName, "A");
}

// Blocks that share a name keep their own numbers: a later "Warm Up" is not block 1, so back on its
// phase screen goes to the previous exercise instead of leaving the session.
TEST(WorkoutSessionControllerTest, SameNamedBlocksKeepTheirOwnPlace) {
    // Blocks are tracked by position, not name: the two "Core" blocks are numbers 2 and 3, and the
    // two "Warm Up" blocks are 1 and 4.
    const Workout w = workoutOf({block("Warm Up", 1, {"w1"}), block("Core", 1, {"c1"}),
                                 block("Core", 1, {"c2"}), block("Warm Up", 1, {"w2"})});
    Session s(w);
    auto c = s.controller();
    c->setNextExercise();
    EXPECT_EQ(summary(s.state()), "phase Core 2/4 5s");
    c->setNextExercise(); // same name as the block before: no phase screen, but its own block
    EXPECT_EQ(summary(s.state()), "comingUp c2 3/4");
    // currentBlock is the 1-based position, and currentWorkoutBloc is the block at index
    // currentBlock − 1.
    EXPECT_EQ(c->currentBlock, 3);
    EXPECT_EQ(c->currentWorkoutBloc(), w.workoutTemplateBody.workoutBlocks[2]);
    c->setNextExercise();
    EXPECT_EQ(summary(s.state()), "phase Warm Up 4/4 5s");
    // as<ShowPhase> exposes the phase alternative, whose block must be the fourth block itself and
    // not the first block with the same name.
    EXPECT_EQ(s.state().as<ShowPhase>()->block, w.workoutTemplateBody.workoutBlocks[3]);
    c->showExercise();
    EXPECT_EQ(summary(s.state()), "exercise w2 4/4 togo 0 in Warm Up");
}

// A first block with nothing to play is still introduced first, but the exercises that follow are headed
// by the block they come from; that block gets no phase screen of its own.
TEST(WorkoutSessionControllerTest, AnEmptyFirstBlockIsIntroducedAndExercisesKeepTheirBlock) {
    // Both workouts flatten to m1 m2, the first because Warm-up has no exercises and the second
    // because it repeats zero times; each still opens on Warm-up's phase screen, 1/2.
    const Workout empty = workoutOf({block("Warm-up", 1, {}), block("Leg circuit", 1, {"m1", "m2"})});
    const Workout skipped = workoutOf({block("Warm-up", 0, {"w1"}), block("Leg circuit", 1, {"m1", "m2"})});
    for (const Workout &w : {empty, skipped}) {
        Session s(w);
        auto c = s.controller();
        EXPECT_EQ(summary(s.state()), "phase Warm-up 1/2 5s");
        c->showComingUp();
        EXPECT_EQ(summary(s.state()), "comingUp m1 1/2");
        c->showExercise();
        EXPECT_EQ(summary(s.state()), "exercise m1 1/2 togo 1 in Leg circuit");
        c->finishExercise();
        EXPECT_EQ(summary(s.state()), "comingUp m2 2/2");
        // The counter has moved to the Leg circuit block even though only Warm-up's phase screen
        // was shown.
        EXPECT_EQ(c->currentBlock, 2);
        c->showExercise();
        c->setPreviousExercise();
        EXPECT_EQ(summary(s.state()), "exercise m1 1/2 togo 1 in Leg circuit");
    }
}

// The end of the count-down and a tap on next in the same turn: one step, one completed workout.
TEST(WorkoutSessionControllerTest, EndingAnExerciseTwiceActsOnce) {
    // After the first finishExercise the state is already comingUp, so the second call leaves it
    // there. At the end, the extra finish and showSuccess leave the session complete with a single
    // count.
    Session s(workoutOf({block("A", 1, {"a1", "a2"})}));
    auto c = s.controller();
    c->showExercise();
    c->finishExercise();
    c->finishExercise();
    EXPECT_EQ(summary(s.state()), "comingUp a2 2/2");
    c->showExercise();
    c->finishExercise();
    c->finishExercise();
    c->showSuccess();
    EXPECT_EQ(summary(s.state()), "complete 2");
    EXPECT_EQ(s.completed(), 1);
}

// The counter stays 0 while the last exercise is on screen and rises only when that exercise is
// finished.
TEST(WorkoutSessionControllerTest, OneExerciseWorkoutCompletesAfterIt) {
    Session s(workoutOf({block("A", 1, {"a1"})}));
    auto c = s.controller();
    c->showComingUp();
    c->showExercise();
    EXPECT_EQ(summary(s.state()), "exercise a1 1/1 togo 0 in A");
    EXPECT_EQ(s.completed(), 0);
    c->finishExercise();
    EXPECT_EQ(summary(s.state()), "complete 1");
    EXPECT_EQ(s.completed(), 1);
}

// Each case makes the loading side yield nothing playable: no blocks, blocks whose exercises never
// play, or a failed generation. Building the session throws NoSessionToPlay, and no workout is
// counted.
TEST(WorkoutSessionControllerTest, NothingToPlayFailsTheBuild) {
    struct Case {
        const char *what;
        state::Override loading;
    };
    const Case cases[] = {
        {"no blocks", workout_fixtures::loaded(workoutOf({}))},
        {"only empty blocks",
         workout_fixtures::loaded(workoutOf({block("A", 1, {}), block("B", 0, {"b1"})}))},
        {"failed generation", buildrSessionLoadingControllerProvider.overrideWith(
                                  [] { return std::make_shared<workout_fixtures::FailedWorkout>(); })},
    };
    for (const Case &c : cases) {
        // A new container per case keeps a thrown build or a counter from one case out of the
        // next.
        state::Container container({c.loading});
        EXPECT_THROW((void)container.read(workoutSessionControllerProvider), NoSessionToPlay) << c.what;
        EXPECT_EQ(container.read(usageDataManagerProvider).workoutsCompleted, 0) << c.what;
    }
}

// Dropping the only subscription and settling disposes the controller. Listening again rebuilds it
// from the first phase screen, so the earlier setNextExercise is lost.
TEST(WorkoutSessionControllerTest, ReopeningStartsOver) {
    Session s(workoutOf({block("A", 1, {"a1", "a2"})}));
    s.controller()->setNextExercise();
    s.sub = {};
    voqa::test::settle();
    EXPECT_FALSE(s.container.exists(workoutSessionControllerProvider));
    s.sub = s.container.listen(workoutSessionControllerProvider, [](const auto *, const auto &) {});
    EXPECT_EQ(summary(s.state()), "phase A 1/1 5s");
    EXPECT_EQ(s.controller()->currentNumberExercise, 1);
}

TEST(WorkoutSessionStateTest, EqualityHashAndTextForm) {
    const Workout w = workoutOf({block("A", 1, {"a1"})});
    const WorkoutBlock &a = w.workoutTemplateBody.workoutBlocks[0];
    const WorkoutExercise &e = a.workoutExercises[0];
    // Neighbouring states differ in one field each (block number, kind or block name), so equality
    // and hash must take every field into account.
    const std::vector<WorkoutSessionState> states = {
        WorkoutSessionState::showPhase(5, 1, 1, a),
        WorkoutSessionState::showPhase(5, 2, 1, a),
        WorkoutSessionState::comingUp(5, e, w, 1, 1),
        WorkoutSessionState::showExercise(e, w, 0, 1, 1, "A"),
        WorkoutSessionState::showExercise(e, w, 0, 1, 1, "B"),
        WorkoutSessionState::sessionComplete(5, w, 1),
    };
    // The set's size equals the number of states only when all six hashes differ.
    std::unordered_set<std::size_t> hashes;
    for (std::size_t i = 0; i < states.size(); ++i) {
        hashes.insert(states[i].hash());
        for (std::size_t j = 0; j < states.size(); ++j)
            EXPECT_EQ(states[i] == states[j], i == j) << i << " " << j;
    }
    EXPECT_EQ(hashes.size(), states.size());
    // A state built again from the same values must give the same hash as the stored one.
    EXPECT_EQ(WorkoutSessionState::showPhase(5, 1, 1, a).hash(), states[0].hash());

    // The text form names the kind and then each field with its label, nesting the block's,
    // exercise's and workout's own text forms.
    EXPECT_EQ(states[0].toString(),
              "WorkoutSessionState.showPhase(seconds: 5, currentBlock: 1, totalBlocks: 1, block: " +
                  a.toString() + ")");
    EXPECT_EQ(states[2].toString(),
              "WorkoutSessionState.comingUp(seconds: 5, workoutExercise: " + e.toString() +
                  ", workout: " + w.toString() + ", currentNumberExercise: 1, totalExercises: 1)");
    EXPECT_EQ(states[3].toString(), "WorkoutSessionState.showExercise(workoutExercise: " + e.toString() +
                                        ", workout: " + w.toString() +
                                        ", movesToGo: 0, currentNumberExercise: 1, totalExercises: 1, "
                                        "currentBlocName: A)");
    EXPECT_EQ(states[5].toString(), "WorkoutSessionState.sessionComplete(seconds: 5, workout: " +
                                        w.toString() + ", totalExercises: 1)");
}

} // namespace
