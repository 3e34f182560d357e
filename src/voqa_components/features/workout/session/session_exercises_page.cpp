/*
 * Turns the session controller's state into what the session page draws, and turns the page's taps
 * into the controller's moves. rebuild watches the controller. screenOf flattens each new state
 * into one SessionScreen, and kindOf sorts it into a Kind. A build that fails leaves the Failed
 * kind. Each tap first re-reads the live state through shown. It acts only while that state still
 * holds the expected variant and exercise number, so a tap aimed at a screen that has already been
 * replaced is dropped.
 */
#include "voqa_components/features/workout/session/session_exercises_page.h"

#include "voqa_components/features/workout/session/workout_session_controller.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa::workout {

namespace {

QString qs(const std::string &s) {
    return QString::fromStdString(s);
}

// Copies only the fields the current variant carries, and every other SessionScreen member keeps
// its default, so a phase screen has no exercise name or cues. The four callbacks follow the order
// of when's parameters: coming-up, complete, exercise, phase.
SessionScreen screenOf(const WorkoutSessionState &state) {
    SessionScreen s;
    state.when(
        [&](int seconds, const WorkoutExercise &e, const Workout &, int number, int total) {
            s.seconds = seconds;
            s.exerciseName = shownText(e.exerciseData.name, ShownLength::Title);
            s.videoUrl = qs(e.exerciseData.exerciseVideoUrl);
            s.currentNumberExercise = number;
            s.totalExercises = total;
        },
        [&](int seconds, const Workout &w, int total) {
            const WorkoutTemplateBody &body = w.workoutTemplateBody;
            s.seconds = seconds;
            s.totalExercises = total;
            s.workoutName = shownText(body.workoutName, ShownLength::Title);
            // Whole minutes as text: a duration of 30 gives "30 min".
            s.workoutDuration = QString::number(body.workoutDuration) + " min";
            s.workoutAreaOfBody = shownText(body.workoutAreaOfBody, ShownLength::Title);
            s.workoutModality = shownText(body.workoutModality, ShownLength::Title);
        },
        [&](const WorkoutExercise &e, const Workout &w, int toGo, int number, int total,
            const std::string &bloc) {
            s.exerciseName = shownText(e.exerciseData.name, ShownLength::Title);
            s.videoUrl = qs(e.exerciseData.exerciseVideoUrl);
            s.audioNameUrl = qs(e.exerciseData.exerciseAudioNameUrl);
            s.audioCueUrl = qs(e.exerciseData.exerciseAudioCueUrl);
            s.duration = int(e.duration);
            // Each cue becomes one list entry, in the order the exercise data returns them.
            for (const std::string &cue : e.exerciseData.getExerciseCues())
                s.cues.append(shownText(cue, ShownLength::Description));
            s.movesToGo = toGo;
            s.currentNumberExercise = number;
            s.totalExercises = total;
            s.currentBlocName = shownText(bloc, ShownLength::Title);
            s.workoutModality = shownText(w.workoutTemplateBody.workoutModality, ShownLength::Title);
        },
        [&](int seconds, int current, int total, const WorkoutBlock &b) {
            s.seconds = seconds;
            s.currentBlock = current;
            s.totalBlocks = total;
            s.blockName = shownText(b.blockName, ShownLength::Title);
            // The same block name is used twice: shortened as a title, and in title case.
            s.blockTitle = shownTitleCase(b.blockName);
        });
    return s;
}

// The variant alone decides the kind, so every callback ignores its fields.
SessionPageModel::Kind kindOf(const WorkoutSessionState &state) {
    return state.when([](auto &&...) { return SessionPageModel::ComingUp; },
                      [](auto &&...) { return SessionPageModel::Complete; },
                      [](auto &&...) { return SessionPageModel::Exercise; },
                      [](auto &&...) { return SessionPageModel::Phase; });
}

} // namespace

void SessionPageModel::rebuild() {
    std::optional<WorkoutSessionState> next;
    // watch subscribes, so rebuild runs again on every controller change; a build that throws,
    // such as NoSessionToPlay, leaves next empty.
    try {
        next = watch(workoutSessionControllerProvider);
    } catch (...) {
        // Nothing to play: the page offers a way back instead.
    }
    // An unchanged state keeps the same screen and key, so QML does not rebuild the screen or
    // restart its count-down.
    if (next && m_state && *next == *m_state)
        return;
    m_state = next;
    // No state gives Failed with an empty screen.
    m_kind = next ? kindOf(*next) : Failed;
    m_screen = next ? screenOf(*next) : SessionScreen{};
    // Bumped for each distinct state, so going from the coming-up of exercise 3 to that of
    // exercise 4 still builds a fresh screen.
    ++m_screenKey;
    emit screenChanged();
}

// The controller's live state, not the one this page last drew: two taps in one turn see the first
// one's move.
template <typename V> std::optional<V> SessionPageModel::shown(int currentNumberExercise) {
    std::optional<WorkoutSessionState> now;
    try {
        // read does not subscribe, and a throwing build counts as no screen.
        now = read(workoutSessionControllerProvider);
    } catch (...) {
        return std::nullopt;
    }
    // Another variant means the screen that was tapped has already gone.
    const V *v = now->as<V>();
    if (!v)
        return std::nullopt;
    // Only the coming-up and exercise variants carry an exercise number; phase and completion taps
    // are matched by variant alone, and the default -1 goes unused.
    if constexpr (!std::is_same_v<V, ShowPhase> && !std::is_same_v<V, SessionComplete>)
        if (v->currentNumberExercise != currentNumberExercise)
            return std::nullopt;
    return *v;
}

void SessionPageModel::phaseNext() {
    if (shown<workout::ShowPhase>())
        notifier(workoutSessionControllerProvider)->showComingUp();
}

void SessionPageModel::phaseBack() {
    const auto phase = shown<workout::ShowPhase>();
    if (!phase)
        return;
    // Block 1's phase opens the session, so back leaves the page; a later block's phase steps back
    // to the entry before the current one, on its exercise screen.
    if (phase->currentBlock == 1)
        pageNavigator(*this).pop();
    else
        notifier(workoutSessionControllerProvider)->setPreviousExercise();
}

void SessionPageModel::comingUpNext(int currentNumberExercise) {
    if (shown<workout::ComingUp>(currentNumberExercise))
        notifier(workoutSessionControllerProvider)->showExercise();
}

void SessionPageModel::comingUpBack(int currentNumberExercise) {
    if (!shown<workout::ComingUp>(currentNumberExercise))
        return;
    auto controller = notifier(workoutSessionControllerProvider);
    // The first exercise's coming-up returns to the first block's phase; later ones go straight to
    // the previous entry's exercise screen and skip its coming-up.
    if (currentNumberExercise == 1)
        controller->showPhase();
    else
        controller->setPreviousExercise();
}

void SessionPageModel::exerciseFinished(int currentNumberExercise) {
    // finishExercise checks the controller's state as well, so a count-down end and a tap arriving
    // together end the exercise only once.
    if (shown<workout::ShowExercise>(currentNumberExercise))
        notifier(workoutSessionControllerProvider)->finishExercise();
}

void SessionPageModel::exercisePrevious(int currentNumberExercise) {
    // Exercise 1 has nothing before it, so its previous tap does nothing.
    if (currentNumberExercise > 1 && shown<workout::ShowExercise>(currentNumberExercise))
        notifier(workoutSessionControllerProvider)->setPreviousExercise();
}

void SessionPageModel::close() {
    if (!shown<workout::SessionComplete>())
        return;
    // Back past the overview too, to where the session was chosen.
    const navigation::PageNavigator page = pageNavigator(*this);
    // Taken before the pop, while this page is still on the stack to look below from.
    const navigation::PageNavigator overview = page.pageBelow();
    // The overview is popped only when this page was popped.
    if (page.pop())
        overview.pop();
}

} // namespace voqa::workout
