#pragma once

// The state behind choosing a session: the builder's four questions with their answers, whether enough
// is answered to build, the chosen catalogue template, and the generation of the workout itself.
//
//     container.listen(buildrSessionInputControllerProvider, ...);        // the questions, fetched
//     container.notifier(buildrSessionInputControllerProvider)->toggleAnswer(answer, multipleChoice);
//     container.read(validWorkoutBuildrProvider);                          // the build button's state
//     container.notifier(selectedWorkoutIdProvider)->setId(42);            // a catalogue template
//     container.listen(buildrSessionLoadingControllerProvider, ...);      // generates after 2 s

#include "platform/http/query.h"
#include "platform/state/state.h"
#include "workout_repository/workout.h"
#include "workout_repository/workout_template.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <vector>

namespace voqa::workout {

// The shortest time a generation takes, so the loading page never flashes by.
inline constexpr qint64 kGenerationMinimumMs = 2000;

class BuildrSessionInputController : public state::AsyncNotifier<std::vector<WorkoutQuestion>> {
public:
    // Length, equipment, body area and focus, in that order; the attributes are fetched first.
    QCoro::Task<std::vector<WorkoutQuestion>> build() override;

    // Flips `answer` in its question; a single-choice question keeps at most one answer selected. The
    // question closes and its summary follows the selection. Raises the state's error when the
    // questions failed to load.
    void toggleAnswer(const QuestionAnswer &answer, bool multipleChoice);

    // "duration", "area_of_body" and "modality" from the answered questions, in that order.
    http::QueryParameters selected() const;
    // "available_equipment[<id>]" = "<id>" per selected piece of equipment, in list order.
    http::QueryParameters selectedEquipment() const;

private:
    std::vector<WorkoutQuestion> currentQuestions() const;
};

inline const state::AsyncNotifierProvider<BuildrSessionInputController>
    buildrSessionInputControllerProvider("buildrSessionInputControllerProvider",
                                         state::Lifetime::AutoDispose);

// True once at least as many answers are selected as there are questions, wherever they are.
bool validWorkoutBuildr(state::Ref &ref);

inline const state::Provider<bool> validWorkoutBuildrProvider("validWorkoutBuildrProvider",
                                                              state::Lifetime::AutoDispose,
                                                              validWorkoutBuildr);

// The catalogue template chosen on the sessions page; none until one is tapped, and again after an
// invalidation.
class SelectedWorkoutId : public state::Notifier<std::optional<std::int64_t>> {
public:
    std::optional<std::int64_t> build() override { return std::nullopt; }
    void setId(std::int64_t id) { setState(id); }
};

inline const state::NotifierProvider<SelectedWorkoutId> selectedWorkoutIdProvider("selectedWorkoutIdProvider",
                                                                                  state::Lifetime::KeepAlive);

// The generated workout: from the chosen template when there is one, otherwise from the builder's
// answers. Waits its minimum time first, then clears the builder's answers for the next visit.
class BuildrSessionLoadingController : public state::AsyncNotifier<Workout> {
public:
    QCoro::Task<Workout> build() override;
};

inline const state::AsyncNotifierProvider<BuildrSessionLoadingController>
    buildrSessionLoadingControllerProvider("buildrSessionLoadingControllerProvider",
                                           state::Lifetime::AutoDispose);

} // namespace voqa::workout
